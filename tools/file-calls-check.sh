#!/bin/sh
# Fails when a program file outside platform/ calls the system's files itself
# (the C and C++ libraries' opens, removes, folder walks and file times, POSIX
# or Win32 file calls): those go through platform/, which takes the wide path
# on Windows. Tests, benchmarks and tools build their fixtures as they like.
cd "$(dirname "$0")/.."
calls='(^|[^.>[:alnum:]_])(fopen|freopen|_wfopen|remove|rename|unlink|open|opendir|stat|lstat|statx|localtime|localtime_r|gmtime|CreateFile[AW]?|DeleteFile[AW]?|MoveFile[AW]?|FindFirstFile[AW]?|GetFileAttributes[AW]?)\s*\('
library='\b(std::filesystem|fs)::(exists|status|symlink_status|is_directory|is_regular_file|is_symlink|directory_iterator|recursive_directory_iterator|create_directory|create_directories|remove|remove_all|rename|copy|copy_file|file_size|last_write_time|permissions|canonical|weakly_canonical|current_path|temp_directory_path)\b|\bstd::[io]?fstream\b'
found=$(git ls-files '*.cpp' '*.h' ':!platform/' ':!tests/' ':!bench/' ':!tools/' |
  xargs grep -nE "$calls|$library" | grep -vE '^[^:]+:[0-9]+:\s*//')
if [ -n "$found" ]; then
  echo "File calls outside platform/ (use platform/Files.h):"
  echo "$found"
  exit 1
fi
