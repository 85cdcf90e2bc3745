#pragma once
// The program's arguments and standard streams as the platform hands them
// over, made alike: UTF-8 arguments, and streams that carry exactly the bytes
// written (no line-end translation).
#include <cstdio>
#include <string>
#include <vector>

namespace platform {

// The arguments after the program's name, in UTF-8.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// A name the trial holds (a label, a group, a parameter) given as an
// argument, in the trial's 8-bit bytes: what POSIX hands over are already
// bytes; on Windows, where the arguments arrive as UTF-16, a name whose
// characters are all Latin-1 becomes those bytes (one byte each, as the file
// stores "é"), any other stays UTF-8.
std::string NameArgument(const std::string& argument);

// The text after the program's name exactly as the program was started with
// it (blanks and quotes as typed, blanks around it dropped) where the system
// keeps the command line whole (Windows); elsewhere the arguments joined by
// single blanks, which is all that is left of it.
std::string RawCommandLine(const std::vector<std::string>& arguments);

// Standard output and standard error carry bytes unchanged from now on.
void UseBinaryStandardStreams();

// True when the stream is a terminal (on Windows: a console) that a person
// reads and types at.
bool IsTerminal(std::FILE* stream);

}  // namespace platform
