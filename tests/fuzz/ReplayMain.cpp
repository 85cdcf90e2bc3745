// Replays saved fuzz inputs through the fuzz input, so that every build (and
// the sanitizer build) covers the corpus without libFuzzer. Arguments are
// files or folders; every regular file in a folder and below is replayed.
// With --numbers, --csv, --walk or --pictures first, they are inputs of the
// number-text, CSV-table, folder-walk or picture fuzz input.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "tests/fuzz/FuzzOneInput.h"

namespace {

std::vector<std::filesystem::path> InputsUnder(const std::filesystem::path& root) {
    std::vector<std::filesystem::path> inputs;
    if (std::filesystem::is_regular_file(root)) inputs.push_back(root);
    if (std::filesystem::is_directory(root))
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
            if (entry.is_regular_file()) inputs.push_back(entry.path());
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view flag = argc > 1 ? argv[1] : "";
    auto input = fuzz::FuzzOneInput;
    if (flag == "--numbers") input = fuzz::FuzzNumberText;
    if (flag == "--csv") input = fuzz::FuzzCsvTables;
    if (flag == "--walk") input = fuzz::FuzzFolderWalk;
    if (flag == "--pictures") input = fuzz::FuzzPictures;
    const int first = input == fuzz::FuzzOneInput ? 1 : 2;
    if (argc <= first) {
        std::fputs("usage: fuzz_replay [--numbers|--csv|--walk|--pictures] FILE_OR_FOLDER...\n", stderr);
        return 2;
    }
    std::size_t replayed = 0;
    for (int i = first; i < argc; ++i) {
        const std::vector<std::filesystem::path> inputs = InputsUnder(argv[i]);
        if (inputs.empty()) {
            std::fprintf(stderr, "fuzz_replay: no inputs under %s\n", argv[i]);
            return 1;
        }
        for (const auto& path : inputs) {
            std::printf("%s\n", path.c_str());
            std::fflush(stdout);  // a failing input is the last one named
            std::ifstream in(path, std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            input(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
            ++replayed;
        }
    }
    std::printf("replayed %zu inputs\n", replayed);
    return 0;
}
