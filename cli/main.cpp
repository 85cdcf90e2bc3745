// kelvane-cli: every report of Kelvane without a window, byte for byte what
// the desktop output file would hold.
#include <clocale>
#include <string>
#include <vector>

#include "cli/CliCommon.h"
#include "platform/FileView.h"
#include "platform/Locale.h"
#include "platform/ProgramIo.h"

int main(int argc, char** argv) {
    std::setlocale(LC_NUMERIC, "");  // the decimal separator follows the user's locale
    platform::UseBinaryStandardStreams();
    platform::InstallMappingGuard();  // before any file is opened
    const std::vector<std::string> args = platform::ProgramArguments(argc, argv);
    cli::Io io;
    io.decimalSeparator = platform::LocaleDecimalSeparator();
    io.askOnIn = platform::IsTerminal(io.in);
    io.progressOnErr = platform::IsTerminal(io.err);
    return cli::Dispatch(args, io);
}
