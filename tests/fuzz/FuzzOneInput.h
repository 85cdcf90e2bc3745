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

// Names the broken promise on stderr and aborts.
void Require(bool condition, const char* promise);

}  // namespace fuzz
