/*
 * Checks how the desktop folder is found: through the XDG_DESKTOP_DIR entry of user-dirs.dirs in
 * the config folder, else as Desktop under HOME, else as an empty string. The lookup reads HOME
 * and XDG_CONFIG_HOME, so the tests point these at temporary folders before they call it. The
 * environment belongs to the whole process, so each test sets or unsets both variables for itself.
 * A found folder comes back with a slash at its end.
 */
#include "platform/DesktopFolder.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>

#include "tests/support/TestFiles.h"

namespace {

TEST(DesktopFolder, FollowsTheUserDirsElseDesktopInHome) {
    const struct {
        std::string name;
        std::string userDirs;              // content of user-dirs.dirs; "-" for no file
        std::vector<std::string> folders;  // made under HOME ("/abs" is made under the temp root)
        std::string expected;              // relative to HOME; "/abs..." relative to the temp root; "" for none
    } cases[] = {
        {"no file, a Desktop", "-", {"Desktop"}, "Desktop/"},
        {"no file, no Desktop", "-", {}, ""},
        {"recorded under home",
         "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n",
         {"Schreibtisch", "Desktop"},
         "Schreibtisch/"},
        {"recorded absolute", "XDG_DESKTOP_DIR=\"/abs/desk\"\n", {"/abs/desk"}, "/abs/desk/"},
        {"recorded folder missing", "XDG_DESKTOP_DIR=\"$HOME/Gone\"\n", {"Desktop"}, "Desktop/"},
        {"home itself", "XDG_DESKTOP_DIR=\"$HOME/\"\n", {}, "./"},
        {"other keys and comments",
         "XDG_DOWNLOAD_DIR=\"$HOME/Down\"\n#XDG_DESKTOP_DIR=\"$HOME/Down\"\n",
         {"Down", "Desktop"},
         "Desktop/"},
        {"last entry wins", "XDG_DESKTOP_DIR=\"$HOME/A\"\nXDG_DESKTOP_DIR=\"$HOME/B\"\n", {"A", "B"}, "B/"},
        {"relative value is no path", "XDG_DESKTOP_DIR=\"Desk\"\n", {"Desk"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir root;
        const std::filesystem::path home = root.Path() / "home";
        std::filesystem::create_directories(home / "config");
        ::setenv("HOME", home.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
        // An absolute case path is glued to the temp root as text, because joining with the path
        // operator would drop the root and leave plain /abs/desk.
        const auto place = [&](const std::string& p) {
            return p.starts_with("/") ? (root.Path().string() + p) : (home / p).string();
        };
        std::string userDirs = c.userDirs;
        // The temp root goes in just behind the opening quote, so "/abs/desk" is recorded as the
        // root followed by /abs/desk, the folder made below.
        if (const auto at = userDirs.find("\"/abs"); at != std::string::npos)
            userDirs.insert(at + 1, root.Path().string());
        if (userDirs != "-") root.Write("home/config/user-dirs.dirs", userDirs);
        for (const std::string& folder : c.folders) std::filesystem::create_directories(place(folder));
        // Home itself needs its own branch, as place("./") would give home/./ and not home/.
        const std::string expected = c.expected.empty()   ? ""
                                     : c.expected == "./" ? home.string() + "/"
                                                          : place(c.expected);
        EXPECT_EQ(platform::GetDesktopFolder(), expected);
        EXPECT_EQ(platform::GetSpecialFolderPath(platform::kCsidlDesktop), expected);
    }
}

TEST(DesktopFolder, OnlyTheDesktopIsKnown) {
    testsupport::TempDir home;
    std::filesystem::create_directory(home.Path() / "Desktop");
    ::setenv("HOME", home.Path().c_str(), 1);
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(platform::GetSpecialFolderPath(0x05), "");
    EXPECT_EQ(platform::GetSpecialFolderPath(platform::kCsidlDesktop), home.Path().string() + "/Desktop/");
}

}  // namespace
