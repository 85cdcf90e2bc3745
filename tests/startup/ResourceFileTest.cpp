/*
 * Tests the resources built into the program: finding them by type and name, the manifest that
 * lists them, and writing them to disk. ResourceText fetches a resource as text for the lookup,
 * manifest and extraction tests, and FolderListing shows what an extraction left in a temporary
 * folder. The manifest test ties three sources together: the manifest text, the embedded table and
 * the list of names the start-up uses.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <map>

#include "startup/EmbeddedResources.h"
#include "startup/modResourceFile.h"
#include "tests/support/TestFiles.h"

namespace {

namespace fs = std::filesystem;

std::string Bytes(std::span<const uint8_t> bytes) { return std::string(bytes.begin(), bytes.end()); }

std::string ResourceText(std::string_view type, std::string_view name) {
    const auto bytes = startup::LoadResourceBytes(type, name);
    return bytes ? Bytes(*bytes) : "<none>";
}

std::vector<std::string> FolderListing(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    // Directory iteration has no defined order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ResourceFile, LookupIgnoresLetterCase) {
    struct Case {
        const char* type;
        const char* name;
        const char* sourceFile;  // under startup/resources, "" when not found
    };
    // The last three cases show that letter case is all that may differ: a name is not found under
    // the other type, nor by its beginning alone.
    const Case cases[] = {
        {"Dependencies", "KELVANE.DESKTOP", "kelvane.desktop"},
        {"dependencies", "Kelvane.Svg", "kelvane.svg"},
        {"DEPENDENCIES", "kelvane-c3d.xml", "kelvane-c3d.xml"},
        {"Manifest", "kelvane.desktop", ""},
        {"Dependencies", "kelvane.manifest", ""},
        {"Dependencies", "kelvane", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.name);
        const std::string expected =
            *c.sourceFile ? testsupport::ReadFileBytes(std::string(KELVANE_STARTUP_RESOURCES) + "/" + c.sourceFile)
                          : "<none>";
        EXPECT_EQ(ResourceText(c.type, c.name), expected);
    }
}

// The value of the attribute in the element text, "" when absent.
std::string Attribute(const std::string& element, const std::string& name) {
    // The leading blank keeps a search for "name" from matching inside a longer attribute such as
    // "filename".
    const auto start = element.find(" " + name + "=\"");
    if (start == std::string::npos) return {};
    // The 3 covers the blank, '=' and the opening quote: for name the value starts 7 characters
    // after the blank.
    const auto valueStart = start + name.size() + 3;
    return element.substr(valueStart, element.find('"', valueStart) - valueStart);
}

TEST(ResourceFile, ManifestNamesEveryDependencyWithItsSize) {
    const std::string manifest = ResourceText("MANIFEST", "KELVANE.MANIFEST");
    ASSERT_TRUE(manifest.starts_with("\xEF\xBB\xBF<?xml ")) << manifest;
    EXPECT_TRUE(manifest.ends_with("</assembly>\r\n"));
    for (std::size_t lf = manifest.find('\n'); lf != std::string::npos; lf = manifest.find('\n', lf + 1))
        EXPECT_EQ(manifest[lf - 1], '\r') << "line ending at " << lf;

    std::map<std::string, std::string> named;
    for (auto at = manifest.find("<file "); at != std::string::npos; at = manifest.find("<file ", at + 1)) {
        const std::string element = manifest.substr(at, manifest.find("/>", at) - at);
        const std::string path = Attribute(element, "name");
        ASSERT_TRUE(path.starts_with("Dependencies/")) << element;
        // 13 is the length of "Dependencies/"; the bare file name left over matches the keys of
        // the embedded map.
        named[path.substr(13)] = Attribute(element, "size");
    }
    std::map<std::string, std::string> embedded;
    for (const auto& resource : startup::EmbeddedResources())
        if (resource.type == "DEPENDENCIES")
            embedded[std::string(resource.name)] = std::to_string(resource.bytes.size());
    // Comparing whole maps catches a missing entry, a surplus one and a wrong size alike. Sizes
    // are compared as decimal text.
    EXPECT_EQ(named, embedded);
    std::map<std::string, std::string> checked;
    // Indexing named adds an empty size for a name the manifest lacks, which then differs from the
    // embedded size. This must stay after the comparison of named above, which such additions
    // would spoil.
    for (const auto name : startup::DependencyFileNames()) checked[std::string(name)] = named[std::string(name)];
    EXPECT_EQ(checked, embedded) << "the start-up checks exactly the embedded files";
}

TEST(ResourceFile, ExtractWritesMissingFilesAndKeepsOrReplacesExistingOnes) {
    const std::string svg = ResourceText("DEPENDENCIES", "kelvane.svg");
    struct Case {
        const char* name;
        const char* folderEnd;  // appended to the folder path
        const char* existing;   // content laid first, nullptr for none
        bool overwrite;
        bool written;
        const char* afterwards;  // nullptr: the svg resource, "" : no file
    };
    // The folder is accepted with or without its final slash. With blanks in the name, the file
    // keeps them on disk while the resource is found without them. An existing file without
    // overwrite counts as not written and keeps its content.
    const Case cases[] = {
        {"kelvane.svg", "/", nullptr, false, true, nullptr},      {"kelvane.svg", "", nullptr, false, true, nullptr},
        {"kelvane .s vg", "/", nullptr, false, true, nullptr},  // blanks are not part of the resource name
        {"kelvane.svg", "/", "damaged", false, false, "damaged"}, {"kelvane.svg", "/", "damaged", true, true, nullptr},
        {"unknown.ocx", "/", nullptr, false, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.existing ? " over an existing file" : ""));
        testsupport::TempDir dir;
        if (c.existing) dir.Write(c.name, c.existing);
        EXPECT_EQ(
            startup::ExtractResourceToFile(dir.Path().string() + c.folderEnd, c.name, "Dependencies", c.overwrite),
            c.written);
        // Three meanings share one field: only an empty text expects an empty folder, while
        // nullptr and other texts both expect the one file.
        const std::vector<std::string> expectedListing =
            (c.afterwards && !*c.afterwards) ? std::vector<std::string>{} : std::vector<std::string>{c.name};
        EXPECT_EQ(FolderListing(dir.Path()), expectedListing);
        if (!expectedListing.empty()) {
            EXPECT_EQ(testsupport::ReadFileBytes((dir.Path() / c.name).string()), c.afterwards ? c.afterwards : svg);
        }
    }
}

// A write that fails half-way (here: the file size limit) leaves no file behind.
TEST(ResourceFile, FailedWriteLeavesNothing) {
    testsupport::TempDir dir;
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process; ignored, it lets the write beyond the limit fail with
    // an error that the extraction can handle.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered, because an ordinary user could not raise a lowered hard
    // limit again. The resource has to be longer than 16 bytes for the write to fail.
    small.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The limit holds for the whole test process, so the result is kept and checked only after the
    // limit is restored.
    const bool written = startup::ExtractResourceToFile(dir.Path().string(), "kelvane.svg", "Dependencies", false);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // Restored after the limit, so that no write meets the small limit with the default action in
    // force.
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(FolderListing(dir.Path()), std::vector<std::string>{});
}

}  // namespace
