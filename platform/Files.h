#pragma once
// Files and folders named by UTF-8 paths. Every file call outside the file
// view goes through here, so that Windows gets the wide path it needs for any
// name (an accented user folder, a synced desktop) and not the 8-bit code page.
#include <cstdio>
#include <string>
#include <vector>

namespace platform {

// What a path names. A symbolic link is the link itself unless followLinks.
enum class Entry { Missing, File, Folder, Link };
Entry EntryAt(const std::string& path, bool followLinks);

// The file created afresh (or emptied) for writing bytes unchanged; null when
// it cannot be created.
std::FILE* CreateFileForWriting(const std::string& path);
// Removes a file or a link; true when it was removed. A folder is left.
bool RemoveFile(const std::string& path);
// Makes one folder in an existing one; true when it is there afterwards.
bool MakeFolder(const std::string& path);

// Every regular file (or link to one) at any depth under the folder whose
// extension (".c3d") is the given one, ASCII letters in any case, in name
// order component by component. Links to folders are not entered; unreadable
// folders are skipped.
std::vector<std::string> FilesUnder(const std::string& folder, const std::string& extension);

}  // namespace platform
