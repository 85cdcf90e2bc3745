#include "tests/support/TestFiles.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#include "platform/Utf8Path.h"

namespace testsupport {

// A folder name nobody else holds: creating it fails when it exists.
TempDir::TempDir() {
    std::random_device seed;
    std::mt19937_64 random(seed());
    const auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        path_ = base / ("kelvane-test-" + std::to_string(random()));
        std::error_code error;
        if (std::filesystem::create_directory(path_, error)) return;
    }
    throw std::runtime_error("no temporary folder could be made");
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    return Write(name, std::string(bytes.begin(), bytes.end()));
}

std::string TempDir::Write(const std::string& name, const std::string& bytes) const {
    const auto file = path_ / platform::Utf8Path(name);
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) throw std::runtime_error("cannot write " + platform::Utf8Text(file));
    return platform::Utf8Text(file);
}

std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(platform::Utf8Path(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string CrLfLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    return text;
}

std::vector<std::string> SharedDataFiles() {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(KELVANE_SHARED_DATA_DIR))
        if (entry.path().extension() == ".c3d") files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace testsupport
