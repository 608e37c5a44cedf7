#include "core/JsonFile.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "core/Text.h"

namespace Spanwork {

namespace {

[[noreturn]] void fail(int error, const std::string& what, const std::string& path)
{
    throw std::system_error(error, std::generic_category(), what + " '" + path + "'");
}

void checkPath(const std::string& path)
{
    // A NUL inside the path would silently name another file.
    if (path.empty() || path.find('\0') != std::string::npos)
        fail(EINVAL, "invalid file path", path);
}

std::string directoryOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string baseOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Follows a symbolic link, so that replacing the file keeps the link.
std::string resolveTarget(const std::string& path)
{
    struct stat st;
    if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char* real = realpath(path.c_str(), nullptr);
        if (real) {
            std::string resolved(real);
            std::free(real);
            return resolved;
        }
    }
    return path;
}

void writeAll(int fd, const std::string& text, const std::string& shownPath)
{
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(errno, "cannot write", shownPath);
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
}

// True when v holds a number that is not finite; path then names it, each
// object key as ".key" and each array element as "[i]".
bool findNonFinite(const nlohmann::json& v, std::string& path)
{
    if (v.is_number_float())
        return !std::isfinite(v.get_ref<const double&>());
    if (v.is_object()) {
        for (auto it = v.begin(); it != v.end(); ++it)
            if (findNonFinite(it.value(), path)) {
                path.insert(0, "." + it.key());
                return true;
            }
    } else if (v.is_array()) {
        for (std::size_t i = 0; i < v.size(); ++i)
            if (findNonFinite(v[i], path)) {
                path.insert(0, "[" + std::to_string(i) + "]");
                return true;
            }
    }
    return false;
}

} // namespace

void checkFinite(const nlohmann::json& document)
{
    std::string path;
    if (!findNonFinite(document, path))
        return;
    if (!path.empty() && path[0] == '.')
        path.erase(0, 1);
    throw std::domain_error("non-finite number at " + (path.empty() ? std::string("the document") : path) +
                            " cannot be written");
}

std::string fileSystemPath(const std::string& path)
{
    if (isValidUtf8(path))
        return path;
    const std::string converted = gbkToUtf8(path);
    return converted.empty() ? path : converted;
}

std::string jsonFileText(const nlohmann::json& document)
{
    checkFinite(document);
    const std::string text = document.dump(4);
    std::string out;
    out.reserve(text.size() + text.size() / 8 + 2);
    for (const char c : text) {
        if (c == '\n')
            out += "\r\n";
        else
            out += c;
    }
    out += "\r\n";
    return out;
}

void writeTextFile(const std::string& path, const std::string& text)
{
    checkPath(path);
    const std::string target = resolveTarget(fileSystemPath(path));
    const std::string directory = directoryOf(target);

    // A fresh temporary name beside the target; O_EXCL never reuses a file.
    std::random_device seed;
    std::mt19937_64 random(seed());
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = directory + "/." + baseOf(target) + "." + std::to_string(random() % 1000000000ULL) + ".tmp";
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            fail(errno, "cannot create file beside", path);
    }
    if (fd < 0)
        fail(EEXIST, "cannot create file beside", path);

    try {
        struct stat st;
        if (::stat(target.c_str(), &st) == 0) {
            if (S_ISDIR(st.st_mode))
                fail(EISDIR, "cannot replace", path);
            (void)::fchmod(fd, st.st_mode & 07777);
        }
        writeAll(fd, text, path);
        if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS)
            fail(errno, "cannot write", path);
        const int closed = ::close(fd);
        fd = -1;
        if (closed != 0)
            fail(errno, "cannot write", path);
        if (::rename(temporary.c_str(), target.c_str()) != 0)
            fail(errno, "cannot replace", path);
    } catch (...) {
        if (fd >= 0)
            ::close(fd);
        ::unlink(temporary.c_str());
        throw;
    }
}

void writeJsonFile(const std::string& path, const nlohmann::json& document)
{
    // Serialise before touching the file system: a failure leaves no trace.
    const std::string text = jsonFileText(document);
    writeTextFile(path, text);
}

nlohmann::json readJsonFile(const std::string& path)
{
    checkPath(path);
    const std::string target = fileSystemPath(path);
    const int fd = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        fail(errno, "cannot open", path);
    std::string content;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            ::close(fd);
            fail(error, "cannot read", path);
        }
        if (n == 0)
            break;
        content.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    std::istringstream stream(content);
    nlohmann::json value;
    stream >> value;
    return value;
}

} // namespace Spanwork
