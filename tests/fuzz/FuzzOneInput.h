#pragma once
// The fuzz inputs. A broken promise aborts, so that both libFuzzer and the
// corpus replay report it.
#include <cstddef>
#include <cstdint>

namespace fuzz {

// The bytes are opened as a C3D file and every reader that a user can reach
// runs over them.
void FuzzOneInput(const uint8_t* data, std::size_t size);

// The first 8 bytes are a double in the machine's byte order, any after them a
// pattern: the 7-digit texts must match printf, and every fast road its
// general one.
void FuzzNumberText(const uint8_t* data, std::size_t size);

// The bytes are a C3D file, then the file name of its CSV tables and its
// length in the last byte (modulo 24): every table
// must be well-formed UTF-8 and RFC 4180 with numbers that read back.
void FuzzCsvTables(const uint8_t* data, std::size_t size);

// The bytes build a tree of folders, files and links that the folder walk
// and the shards must list exactly.
void FuzzFolderWalk(const uint8_t* data, std::size_t size);

// The bytes are a C3D file whose pictures are drawn onto the recording
// canvas: nothing that is not a finite number may reach a back end.
void FuzzPictures(const uint8_t* data, std::size_t size);

// Names the broken promise on stderr and aborts.
void Require(bool condition, const char* promise);

}  // namespace fuzz
