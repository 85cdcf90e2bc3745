/*
 * Asks a question as numbered text and repeats the choices until an answer fits one. ReadLine
 * supplies each answer, and Show compares it with the numbers and captions.
 */
#include "cli/TerminalMessageBox.h"

#include <string>

#include "text/Strings.h"

namespace cli {

namespace {

// One line without its line end; false at the end of the input.
bool ReadLine(std::FILE* in, std::string& line) {
    line.clear();
    int c;
    while ((c = std::fgetc(in)) != EOF && c != '\n') line += static_cast<char>(c);
    // Drops the carriage return of a "\r\n" line end, which would keep "2" from matching.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A last line without a line end still counts as an answer; only an empty read at the end
    // returns false.
    return c != EOF || !line.empty();
}

}  // namespace

int TerminalMessageBox::Show(const dialogs::MsgBoxRequest& request, bool& timedOut) {
    timedOut = false;
    const std::vector<int> results = dialogs::ButtonResults(request.buttons);
    const std::vector<std::string> captions = dialogs::ShownCaptions(request);
    const std::size_t count = results.size();
    if (!interactive_) return dialogs::kResultCancel;
    std::fprintf(out_, "%s\n%s\n", request.title.c_str(), request.prompt.c_str());
    for (std::string answer;;) {
        for (std::size_t k = 0; k < count; ++k) std::fprintf(out_, "  %zu) %s", k + 1, captions[k].c_str());
        std::fprintf(out_, "\n? ");
        std::fflush(out_);
        if (!ReadLine(in_, answer)) return dialogs::kResultCancel;
        const std::string key = text::NameKey(answer);
        // Captions match in any letter case; "2" gives results[1].
        for (std::size_t k = 0; k < count; ++k)
            if (key == std::to_string(k + 1) || key == text::NameKey(captions[k])) return results[k];
    }
}

}  // namespace cli
