#include "core/files/ProjectFileIO.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>

#include "model/SimulateData.h"

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#define TAVORA_POSIX_FILES 1
#endif

namespace fs = std::filesystem;

namespace tavora::files {

int ReadWholeFile(const char* path, std::size_t limit, std::string& out)
{
    out.clear();
    if (!path || !*path)
        return ProjectCannotOpen;
    std::error_code ec;
    // A FIFO or a device would block or never end; only plain files are projects.
    if (!fs::is_regular_file(fs::path(path), ec))
        return ProjectCannotOpen;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return ProjectCannotOpen;
    // The size the file system reports may change under us: read in bounded pieces instead.
    char chunk[64 * 1024];
    while (in) {
        in.read(chunk, sizeof chunk);
        const std::streamsize got = in.gcount();
        if (got <= 0)
            break;
        if (out.size() + static_cast<std::size_t>(got) > limit) {
            out.clear();
            return ProjectNotProjectFile;
        }
        out.append(chunk, static_cast<std::size_t>(got));
    }
    if (in.bad()) {
        out.clear();
        return ProjectCannotOpen;
    }
    return ProjectLoaded;
}

namespace {

void Say(std::string* detail, const std::string& text)
{
    if (detail)
        *detail = text;
}

std::string TemporaryName(const fs::path& target, unsigned attempt)
{
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    char suffix[40];
    std::snprintf(suffix, sizeof suffix, ".tmp-%016llx-%u", static_cast<unsigned long long>(generator()),
                  attempt);
    return "." + target.filename().string() + suffix;
}

#if TAVORA_POSIX_FILES

// Creates the file exclusively, writes it and forces it to the disk before it may replace anything:
// a rename that reaches the disk before the data would leave an empty project after a power cut.
bool WriteNewFile(const fs::path& file, std::string_view bytes, const fs::path& permissionsFrom,
                  std::string* detail)
{
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        Say(detail, "cannot create " + file.string() + ": " + std::generic_category().message(errno));
        return false;
    }
    struct stat old {};
    if (::stat(permissionsFrom.c_str(), &old) == 0)
        (void)::fchmod(fd, old.st_mode & 07777);
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            Say(detail, "cannot write " + file.string() + ": " + std::generic_category().message(errno));
            ::close(fd);
            return false;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        Say(detail, "cannot flush " + file.string() + ": " + std::generic_category().message(errno));
        return false;
    }
    return true;
}

void SyncFolder(const fs::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        (void)::fsync(fd);
        ::close(fd);
    }
}

#else

bool WriteNewFile(const fs::path& file, std::string_view bytes, const fs::path& permissionsFrom,
                  std::string* detail)
{
    std::FILE* f = std::fopen(file.string().c_str(), "wbx");
    if (!f) {
        Say(detail, "cannot create " + file.string());
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    const bool flushed = std::fflush(f) == 0;
    const bool closed = std::fclose(f) == 0;
    if (!written || !flushed || !closed) {
        Say(detail, "cannot write " + file.string());
        return false;
    }
    std::error_code ec;
    const auto old = fs::status(permissionsFrom, ec);
    if (!ec && fs::exists(old))
        fs::permissions(file, old.permissions(), ec);
    return true;
}

void SyncFolder(const fs::path&) {}

#endif

} // namespace

bool ReplaceFile(const char* path, std::string_view bytes, std::string* detail,
                 const std::function<bool()>& beforeRename)
{
    if (!path || !*path) {
        Say(detail, "no file name");
        return false;
    }
    std::error_code ec;
    fs::path target(path);
    // Saving through a link replaces the file it leads to, not the link.
    if (fs::is_symlink(target, ec)) {
        fs::path resolved = fs::canonical(target, ec);
        if (!ec)
            target = resolved;
    }
    if (fs::is_directory(target, ec)) {
        Say(detail, target.string() + " is a folder");
        return false;
    }
    if (target.filename().empty()) {
        Say(detail, "no file name in " + target.string());
        return false;
    }
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");

    fs::path temporary;
    bool created = false;
    for (unsigned attempt = 0; attempt < 8 && !created; ++attempt) {
        temporary = folder / TemporaryName(target, attempt);
        if (fs::exists(temporary, ec))
            continue;
        created = WriteNewFile(temporary, bytes, target, detail);
        if (!created) {
            fs::remove(temporary, ec);
            return false;
        }
    }
    if (!created) {
        Say(detail, "cannot create a temporary file in " + folder.string());
        return false;
    }
    if (beforeRename && !beforeRename())
        return false;
    fs::rename(temporary, target, ec);
    if (ec) {
        Say(detail, "cannot replace " + target.string() + ": " + ec.message());
        fs::remove(temporary, ec);
        return false;
    }
    SyncFolder(folder);
    return true;
}

} // namespace tavora::files
