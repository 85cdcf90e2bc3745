#pragma once
// The fuzz input written as a C3D file of its own folder, where the GCD files
// of its strides go too; the folder lives as long as the process.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "tests/fuzz/FuzzOneInput.h"

namespace fuzz {

class InputFile {
  public:
    InputFile(const uint8_t* data, std::size_t size) {
        WriteBytes(Path(), std::string_view(reinterpret_cast<const char*>(data), size));
    }
    static void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        Require(file.flush().good(), "the input can be written to its file");
    }
    static const std::filesystem::path& Folder() {
        static const Owned folder;
        return folder.path;
    }
    static std::string Path() { return (Folder() / "trial.c3d").string(); }

  private:
    struct Owned {
        std::filesystem::path path;
        Owned() {
            std::string pattern = (std::filesystem::temp_directory_path() / "kelvane-fuzz-XXXXXX").string();
            Require(::mkdtemp(pattern.data()) != nullptr, "a folder for the input can be made");
            path = pattern;
        }
        ~Owned() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
};

}  // namespace fuzz
