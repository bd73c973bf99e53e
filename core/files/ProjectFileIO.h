// Reading a project file into memory with a bound, and replacing a file so that a crash or a full
// disk never leaves a half-written project in place of the old one.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tavora::files {

// Reads a regular file of at most `limit` bytes. Returns ProjectLoaded, ProjectCannotOpen (missing,
// not a regular file, unreadable) or ProjectNotProjectFile (larger than the limit).
int ReadWholeFile(const char* path, std::size_t limit, std::string& out);

// Writes `bytes` to a new temporary file beside `path`, flushes it to the disk and renames it over
// `path`. An existing file at `path` is replaced only by a completely written one; it keeps its
// permissions. `beforeRename`, when given, is called once the temporary file is complete; returning
// false stands for the program dying at that moment (tests use it): the write stops there and the
// temporary file stays behind, as it would after a crash.
bool ReplaceFile(const char* path, std::string_view bytes, std::string* detail = nullptr,
                 const std::function<bool()>& beforeRename = {});

} // namespace tavora::files
