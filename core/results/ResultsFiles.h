// The two things the results need from the operating system, kept in one place: an exclusive
// advisory lock on a file (flock on POSIX, LockFileEx on Windows) and a file that takes each saved
// instant's rows in one write, so that a kill leaves only whole rows and a failed write (a full
// disk) is cut back to the last whole row.
#pragma once

#include <filesystem>
#include <string>

namespace tavora::results {

class FolderLock {
public:
    enum Result { Held, Busy, Failed };
    FolderLock() = default;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock() { Release(); }

    // Creates the lock file if needed and locks it without waiting. Busy: another run (in this or
    // another process) holds it. The file stays after Release: removing it would let a run that
    // opened it just before lock a file that no longer has a name.
    Result Acquire(const std::filesystem::path& file, std::string* error);
    void Release();
    bool IsHeld() const;

private:
#if defined(_WIN32)
    void* Handle = nullptr;
#else
    int Descriptor = -1;
#endif
};

class RowFile {
public:
    RowFile() = default;
    RowFile(const RowFile&) = delete;
    RowFile& operator=(const RowFile&) = delete;
    ~RowFile() { Close(); }

    // Creates or empties the file.
    bool Open(const std::filesystem::path& file, std::string* error);
    // Writes text whole with one system call where the system allows. On failure the file is cut
    // back to its length before the call and every later call fails.
    bool Append(const std::string& text, std::string* error);
    bool Close();
    bool IsOpen() const { return Descriptor >= 0; }

private:
    int Descriptor = -1;
    long long Length = 0; // bytes written whole
    bool Broken = false;
};

// The system's text for the last error of the calling thread (errno).
std::string LastSystemError();

} // namespace tavora::results
