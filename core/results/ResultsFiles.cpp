#include "core/results/ResultsFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#if defined(_WIN32)
#define NOMINMAX
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace tavora::results {

std::string LastSystemError()
{
    return std::strerror(errno);
}

namespace {

#if defined(_WIN32)

int OpenEmpty(const std::filesystem::path& file)
{
    int fd = -1;
    if (_wsopen_s(&fd, file.wstring().c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY, _SH_DENYNO,
                  _S_IREAD | _S_IWRITE) != 0)
        return -1;
    return fd;
}

long long WriteSome(int fd, const char* data, std::size_t size)
{
    return _write(fd, data, unsigned(std::min<std::size_t>(size, 1u << 30)));
}

void CutTo(int fd, long long length)
{
    _chsize_s(fd, length);
}

int CloseFile(int fd)
{
    return _close(fd);
}

#else

int OpenEmpty(const std::filesystem::path& file)
{
    return ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
}

long long WriteSome(int fd, const char* data, std::size_t size)
{
    ssize_t n;
    do
        n = ::write(fd, data, size);
    while (n < 0 && errno == EINTR);
    return n;
}

void CutTo(int fd, long long length)
{
    [[maybe_unused]] bool cut = ::ftruncate(fd, off_t(length)) == 0;
}

int CloseFile(int fd)
{
    return ::close(fd);
}

#endif

} // namespace

#if defined(_WIN32)

FolderLock::Result FolderLock::Acquire(const std::filesystem::path& file, std::string* error)
{
    Release();
    HANDLE h = CreateFileW(file.wstring().c_str(), GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        *error = "error " + std::to_string(GetLastError());
        return Failed;
    }
    OVERLAPPED at = {};
    if (!LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
        DWORD code = GetLastError();
        CloseHandle(h);
        if (code == ERROR_LOCK_VIOLATION || code == ERROR_IO_PENDING)
            return Busy;
        *error = "error " + std::to_string(code);
        return Failed;
    }
    Handle = h;
    return Held;
}

void FolderLock::Release()
{
    if (Handle)
        CloseHandle(static_cast<HANDLE>(Handle)); // closing the handle releases the lock
    Handle = nullptr;
}

bool FolderLock::IsHeld() const
{
    return Handle != nullptr;
}

#else

FolderLock::Result FolderLock::Acquire(const std::filesystem::path& file, std::string* error)
{
    Release();
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        *error = LastSystemError();
        return Failed;
    }
    // flock, not fcntl: its lock belongs to this open file, so two runs within one process exclude
    // each other too (fcntl locks are per process). On NFS Linux maps it to a lock of the server.
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR)
            continue;
        int code = errno;
        ::close(fd);
        if (code == EWOULDBLOCK)
            return Busy;
        *error = std::strerror(code);
        return Failed;
    }
    Descriptor = fd;
    return Held;
}

void FolderLock::Release()
{
    if (Descriptor >= 0)
        ::close(Descriptor); // closing the only descriptor releases the lock
    Descriptor = -1;
}

bool FolderLock::IsHeld() const
{
    return Descriptor >= 0;
}

#endif

bool RowFile::Open(const std::filesystem::path& file, std::string* error)
{
    Close();
    Descriptor = OpenEmpty(file);
    if (Descriptor < 0) {
        *error = LastSystemError();
        return false;
    }
    Length = 0;
    Broken = false;
    return true;
}

bool RowFile::Append(const std::string& text, std::string* error)
{
    if (Descriptor < 0 || Broken) {
        *error = "the file was not written whole before";
        return false;
    }
    std::size_t done = 0;
    while (done < text.size()) {
        long long n = WriteSome(Descriptor, text.data() + done, text.size() - done);
        if (n <= 0) {
            *error = n < 0 ? LastSystemError() : "nothing could be written";
            Broken = true;
            // A full disk takes part of the rows: give the partial row back (best effort; the
            // run fails either way).
            CutTo(Descriptor, Length);
            return false;
        }
        done += std::size_t(n);
    }
    Length += (long long)text.size();
    return true;
}

bool RowFile::Close()
{
    if (Descriptor < 0)
        return true;
    bool ok = CloseFile(Descriptor) == 0;
    Descriptor = -1;
    return ok && !Broken;
}

} // namespace tavora::results
