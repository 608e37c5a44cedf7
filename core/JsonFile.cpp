#include "core/JsonFile.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <linux/fs.h>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

#include "core/Text.h"
#include "core/Utf8.h"

namespace Spanwork {

namespace {

[[noreturn]] void fail(int error, const std::string& what, const std::string& path,
                       const std::string& note = std::string())
{
    throw std::system_error(error, std::generic_category(), what + " '" + path + "'" + note);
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

// Errors of making, writing or naming a file that say the folder, which is
// there, cannot take it: not to be written, read-only, or full (of data or
// of files, or over a quota). A missing folder is reported as opening the
// path would report it.
bool folderRefuses(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
    case ENOSPC:
    case EDQUOT:
    case EMLINK:
        return true;
    default:
        return false;
    }
}

[[noreturn]] void refusedBy(int error, const std::string& directory, const std::string& shownPath,
                            const std::string& note = std::string())
{
    throw FolderRefused(error, directory,
                        "the folder '" + directory + "' cannot take the new file for '" + shownPath + "'" + note);
}

// A folder whose names can be made but never removed or renamed (the
// append-only attribute): a temporary name made there would stay. False
// where the attribute cannot be read.
bool isAppendOnly(const std::string& directory)
{
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0;
    const bool appendOnly = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_APPEND_FL) != 0;
    ::close(fd);
    return appendOnly;
}

// Writing into a file that is made: the folder's file system is full or
// over its quota.
bool fullFolder(int error) { return error == ENOSPC || error == EDQUOT; }

// Only a regular file is ever replaced: a rename over a FIFO, a device or a
// socket would put a file in its place.
void refuseUnlessRegular(mode_t mode, const std::string& shownPath)
{
    if (S_ISREG(mode))
        return;
    if (S_ISDIR(mode))
        fail(EISDIR, "cannot replace", shownPath);
    throw NotRegularFile(EINVAL, std::generic_category(), "not a regular file '" + shownPath + "'");
}

// Where the file goes, and what the file it replaces is (none for a new
// name): its mode, owner and group.
struct Target {
    std::string path;
    std::optional<struct stat> replaced;
};

// Settles what stands at the path before anything is made: a regular file,
// itself or through symbolic links, that the caller may open for writing; or
// no file at all. A link that leads nowhere or loops is refused, since the
// rename would replace the link itself.
Target targetOf(const std::string& path, const std::string& shownPath)
{
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
        const int error = errno;
        struct stat link;
        if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode))
            fail(error, "cannot follow the symbolic link", shownPath);
        // A name the file system cannot hold is refused before anything is
        // written.
        if (error == ENAMETOOLONG)
            fail(error, "cannot write", shownPath);
        // A new name; a missing folder is reported when the file is made.
        return {path, std::nullopt};
    }
    refuseUnlessRegular(st.st_mode, shownPath);
    Target target{resolveTarget(path), std::nullopt};
    // Opened as a writer would open it, so that permissions, read-only
    // files and the like refuse as they would there; nothing is written.
    const int fd = ::open(target.path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        // A read-only file system: no new file could be made there either.
        if (errno == EROFS)
            refusedBy(errno, directoryOf(target.path), shownPath);
        fail(errno, "cannot write", shownPath);
    }
    const int got = ::fstat(fd, &st);
    const int error = errno;
    ::close(fd);
    if (got != 0)
        fail(error, "cannot write", shownPath);
    refuseUnlessRegular(st.st_mode, shownPath);
    target.replaced = st;
    return target;
}

// Just before the rename: a path that became anything but a regular file
// since it was settled is refused all the same.
void checkStillReplaceable(const std::string& path, const std::string& shownPath)
{
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT)
            return;
        fail(errno, "cannot replace", shownPath);
    }
    refuseUnlessRegular(st.st_mode, shownPath);
}

// True when v holds a value (or an object a key) that is, in the order the
// serialiser writes them; path then names it (for a key, its object), each
// object key as ".key" and each array element as "[i]".
template <class IsBad, class IsBadKey>
bool findValue(const nlohmann::json& v, std::string& path, const IsBad& isBad, const IsBadKey& isBadKey)
{
    if (v.is_object()) {
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (isBadKey(it.key()))
                return true;
            if (findValue(it.value(), path, isBad, isBadKey)) {
                path.insert(0, "." + it.key());
                return true;
            }
        }
    } else if (v.is_array()) {
        for (std::size_t i = 0; i < v.size(); ++i)
            if (findValue(v[i], path, isBad, isBadKey)) {
                path.insert(0, "[" + std::to_string(i) + "]");
                return true;
            }
    } else {
        return isBad(v);
    }
    return false;
}

// The path findValue found, without its first dot.
std::string pathText(std::string path)
{
    if (!path.empty() && path[0] == '.')
        path.erase(0, 1);
    return path;
}

// The text of a JSON library error, without its "[json.exception.K.N] ".
std::string textOf(const nlohmann::json::exception& e)
{
    const std::string what = e.what();
    const std::size_t head = what.find("] ");
    return head == std::string::npos ? what : what.substr(head + 2);
}

// Valid UTF-8 to its end, NULs included (the file holds them escaped).
bool isWholeUtf8(const std::string& text)
{
    char32_t c = 0;
    for (std::size_t i = 0, n = 0; i < text.size(); i += n)
        if ((n = utf8SequenceAt(text, i, c)) == 0)
            return false;
    return true;
}

// The serialiser's 316 for a text that is no UTF-8 (one held as stored),
// with the text's path: the first such text, as the serialiser met it.
[[noreturn]] void placeInvalidText(const nlohmann::json& document, const nlohmann::json::type_error& e)
{
    std::string path;
    const auto invalid = [](const nlohmann::json& v) {
        return v.is_string() && !isWholeUtf8(v.get_ref<const std::string&>());
    };
    const auto invalidKey = [](const std::string& key) { return !isWholeUtf8(key); };
    if (!findValue(document, path, invalid, invalidKey))
        throw e;
    path = pathText(path);
    throw nlohmann::json::type_error::create(316, textOf(e) + " at " + (path.empty() ? "the document" : path),
                                             nullptr);
}

} // namespace

void checkFinite(const nlohmann::json& document)
{
    std::string path;
    const auto nonFinite = [](const nlohmann::json& v) {
        return v.is_number_float() && !std::isfinite(v.get_ref<const double&>());
    };
    if (!findValue(document, path, nonFinite, [](const std::string&) { return false; }))
        return;
    path = pathText(path);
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

namespace {

// Receives the serialiser's output, turns each LF into CR LF and hands the
// text on in pieces of a fixed buffer, so that the whole text is never held.
class CrLfOutput : public nlohmann::detail::output_adapter_protocol<char> {
public:
    using Drain = std::function<void(const char*, std::size_t)>;

    // drain takes each full buffer; sawNull is called for every null the
    // serialiser writes (a text "null" calls it too).
    CrLfOutput(Drain drain, std::function<void()> sawNull)
        : drain_(std::move(drain)), sawNull_(std::move(sawNull)), buffer_(new char[bufferSize])
    {
    }

    void write_character(char c) override
    {
        if (c == '\n')
            put("\r\n", 2);
        else if (used_ < bufferSize)
            buffer_[used_++] = c;
        else
            put(&c, 1);
    }

    void write_characters(const char* s, std::size_t length) override
    {
        if (length == 4 && std::memcmp(s, "null", 4) == 0)
            sawNull_();
        const char* end = s + length;
        while (s < end) {
            const char* newline = static_cast<const char*>(std::memchr(s, '\n', static_cast<std::size_t>(end - s)));
            if (!newline) {
                put(s, static_cast<std::size_t>(end - s));
                return;
            }
            put(s, static_cast<std::size_t>(newline - s));
            put("\r\n", 2);
            s = newline + 1;
        }
    }

    // Hands on what the buffer still holds.
    void flush()
    {
        if (used_ > 0)
            drain_(buffer_.get(), used_);
        used_ = 0;
    }

private:
    static constexpr std::size_t bufferSize = std::size_t(64) << 10;

    void put(const char* s, std::size_t length)
    {
        if (length <= bufferSize - used_) {
            std::memcpy(buffer_.get() + used_, s, length);
            used_ += length;
            return;
        }
        while (length > 0) {
            if (used_ == bufferSize)
                flush();
            const std::size_t n = std::min(length, bufferSize - used_);
            std::memcpy(buffer_.get() + used_, s, n);
            used_ += n;
            s += n;
            length -= n;
        }
    }

    Drain drain_;
    std::function<void()> sawNull_;
    std::unique_ptr<char[]> buffer_;
    std::size_t used_ = 0;
};

// Hands the file form of a document (indent 4, non-ASCII raw, CR LF line
// ends, one final CR LF) to drain piece by piece. The serialiser writes a
// number that is not finite as null, so the document is checked
// (checkFinite) at the first null it writes, and when the serialiser fails:
// a non-finite number is reported wherever it is and before any other error
// of the serialiser.
void serialise(const nlohmann::json& document, CrLfOutput::Drain drain)
{
    bool checked = false;
    const auto check = [&] {
        if (!checked) {
            checked = true;
            checkFinite(document);
        }
    };
    const auto out = std::make_shared<CrLfOutput>(std::move(drain), check);
    try {
        nlohmann::detail::serializer<nlohmann::json> serializer(out, ' ', nlohmann::detail::error_handler_t::strict);
        serializer.dump(document, true, false, 4);
    } catch (const nlohmann::json::type_error& e) {
        check();
        if (e.id == 316)
            placeInvalidText(document, e);
        throw;
    } catch (const nlohmann::json::exception&) {
        check();
        throw;
    }
    out->write_characters("\n", 1);
    out->flush();
}

} // namespace

std::string jsonFileText(const nlohmann::json& document)
{
    std::string text;
    serialise(document, [&](const char* data, std::size_t size) { text.append(data, size); });
    return text;
}

namespace {

// Makes a rename in directory durable. A folder that cannot be opened is
// left as it is: the file itself is already written and synced. A failed
// sync comes after the rename, so it must not read as a file left unwritten.
void syncFolder(const std::string& directory, const std::string& shownPath)
{
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    const int synced = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    if (synced != 0 && error != EINVAL && error != EROFS)
        throw FileNotDurable(error, std::generic_category(),
                             "written '" + shownPath +
                                 "', but its folder could not be synced, so the file may not last a crash");
}

// A temporary name beside the target, made of the target's name, a random
// number and ".tmp", cut (at a character) to what a name may hold there.
std::string temporaryName(const std::string& directory, const std::string& base, std::mt19937_64& random)
{
    long most = ::pathconf(directory.c_str(), _PC_NAME_MAX);
    if (most <= 0)
        most = NAME_MAX;
    const std::string number = std::to_string(random() % 1000000000ULL);
    const std::size_t fixed = 2 + number.size() + 4; // "." name "." number ".tmp"
    std::size_t keep = static_cast<std::size_t>(most) > fixed ? static_cast<std::size_t>(most) - fixed : 0;
    keep = std::min(keep, base.size());
    while (keep > 0 && keep < base.size() && (static_cast<unsigned char>(base[keep]) & 0xC0) == 0x80)
        --keep;
    return directory + "/." + base.substr(0, keep) + "." + number + ".tmp";
}

// The new file is given the owner and group of the file it replaces where
// the process may set them, then its mode, then its extended attributes
// (access control lists among them), each as far as the file system and
// the process's rights allow: what cannot be kept is left as a new file has
// it.
void keepWhatTheFileWas(int fd, const std::string& replaced, const struct stat& was)
{
    struct stat now;
    if (::fstat(fd, &now) == 0 && (now.st_uid != was.st_uid || now.st_gid != was.st_gid)) {
        if (::fchown(fd, was.st_uid, was.st_gid) != 0 && now.st_gid != was.st_gid)
            (void)::fchown(fd, static_cast<uid_t>(-1), was.st_gid);
    }
    (void)::fchmod(fd, was.st_mode & 07777);

    std::vector<char> names(1024);
    ssize_t length = 0;
    while ((length = ::llistxattr(replaced.c_str(), names.data(), names.size())) < 0 && errno == ERANGE)
        names.resize(names.size() * 4);
    std::vector<char> value(1024);
    for (ssize_t at = 0; at < length;) {
        const char* name = names.data() + at;
        at += static_cast<ssize_t>(std::strlen(name)) + 1;
        ssize_t size = 0;
        while ((size = ::lgetxattr(replaced.c_str(), name, value.data(), value.size())) < 0 && errno == ERANGE)
            value.resize(value.size() * 4);
        if (size >= 0)
            (void)::fsetxattr(fd, name, value.data(), static_cast<std::size_t>(size), 0);
    }
}

// The new file while it is written: unnamed (O_TMPFILE), so that nothing
// named is left if the process dies; or, where the file system has no
// unnamed files (or /proc, through which one is given a name, is missing),
// created under a temporary name.
class NewFile {
public:
    // In an append-only folder only an unnamed file given its new name at
    // once leaves nothing behind: a file there is never replaced, and where
    // the file system has no unnamed files nothing is made.
    NewFile(const std::string& target, const std::string& shownPath, bool replacing)
        : directory_(directoryOf(target)), base_(baseOf(target)), shownPath_(shownPath), random_(std::random_device{}()),
          appendOnly_(isAppendOnly(directory_))
    {
        if (appendOnly_ && replacing)
            refuse(EPERM);
        struct stat proc;
        if (::stat("/proc/self/fd", &proc) == 0 && S_ISDIR(proc.st_mode)) {
            fd_ = ::open(directory_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
            if (fd_ >= 0)
                return;
            const int error = errno;
            if (error != EOPNOTSUPP && error != EISDIR && error != EINVAL && error != ENOSYS)
                refuse(error);
        }
        if (appendOnly_)
            refuse(EPERM);
        // O_EXCL never reuses a file.
        for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
            name_ = temporaryName(directory_, base_, random_);
            fd_ = ::open(name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd_ < 0 && errno != EEXIST)
                refuse(errno);
        }
        if (fd_ < 0)
            fail(EEXIST, "cannot create file beside", shownPath_);
    }

    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    // Whatever was not put in place goes: an unnamed file with its
    // descriptor, a named one by its name.
    ~NewFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
        if (!name_.empty())
            ::unlink(name_.c_str());
    }

    int fd() const { return fd_; }

    // The target's folder, named when the file was made.
    const std::string& directory() const { return directory_; }

    void write(const char* data, std::size_t left)
    {
        while (left > 0) {
            const ssize_t n = ::write(fd_, data, left);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                failedWrite(errno);
            }
            data += n;
            left -= static_cast<std::size_t>(n);
        }
    }

    // Syncs and closes the complete file and puts it at target, replacing
    // what is there only if it is still a regular file.
    void putInPlace(const std::string& target, bool replacing)
    {
        if (::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS)
            failedWrite(errno);
        if (!name_.empty()) {
            close();
        } else {
            // Held through a descriptor that writes nothing, so that the
            // close reports a failed write before the file has a name.
            const int held = ::open(("/proc/self/fd/" + std::to_string(fd_)).c_str(), O_PATH | O_CLOEXEC);
            if (held < 0)
                fail(errno, "cannot write", shownPath_);
            const int writer = fd_;
            fd_ = held;
            if (::close(writer) != 0)
                failedWrite(errno);
            // A new name takes the file at once: it appears whole.
            if (!replacing && link(target))
                return;
            if (appendOnly_)
                refuse(EPERM);
            for (int attempt = 0; name_.empty(); ++attempt) {
                if (attempt == 100)
                    fail(EEXIST, "cannot replace", shownPath_);
                std::string name = temporaryName(directory_, base_, random_);
                if (link(name))
                    name_ = std::move(name);
            }
            close();
        }
        checkStillReplaceable(target, shownPath_);
        if (::rename(name_.c_str(), target.c_str()) != 0) {
            // A folder that refuses the rename may refuse the removal too:
            // then the error names what is left.
            const int error = errno;
            std::string note;
            if (::unlink(name_.c_str()) != 0)
                note = "; the new file is left as '" + name_ + "', which the folder does not let go (" +
                       std::strerror(errno) + ")";
            name_.clear();
            refuse(error, "cannot replace", note);
        }
        name_.clear();
    }

private:
    // A write, sync or close that failed: a full folder (some file systems
    // say so only at the sync or the close) is its own refusal.
    [[noreturn]] void failedWrite(int error)
    {
        if (fullFolder(error))
            refusedBy(error, directory_, shownPath_);
        fail(error, "cannot write", shownPath_);
    }

    [[noreturn]] void refuse(int error, const char* what = "cannot create file beside",
                             const std::string& note = std::string())
    {
        if (folderRefuses(error))
            refusedBy(error, directory_, shownPath_, note);
        fail(error, what, shownPath_, note);
    }

    // Gives the unnamed file the name; false when the name is taken.
    bool link(const std::string& name)
    {
        if (::linkat(AT_FDCWD, ("/proc/self/fd/" + std::to_string(fd_)).c_str(), AT_FDCWD, name.c_str(),
                     AT_SYMLINK_FOLLOW) == 0)
            return true;
        if (errno == EEXIST)
            return false;
        refuse(errno, "cannot replace");
    }

    void close()
    {
        const int closed = ::close(fd_);
        fd_ = -1;
        if (closed != 0)
            failedWrite(errno);
    }

    std::string directory_;
    std::string base_;
    std::string shownPath_;
    std::mt19937_64 random_;
    bool appendOnly_;
    int fd_ = -1;
    std::string name_; // the temporary name, while the file has one
};

// Replaces the file at path with what write(NewFile&) puts into a new file
// in its folder.
template <class Write>
void replaceFile(const std::string& path, Write write)
{
    checkPath(path);
    const Target settled = targetOf(fileSystemPath(path), path);
    const std::string& target = settled.path;
    NewFile file(target, path, settled.replaced.has_value());
    if (settled.replaced)
        keepWhatTheFileWas(file.fd(), target, *settled.replaced);
    write(file);
    file.putInPlace(target, settled.replaced.has_value());
    // The folder as the new file named it before it was put in place: once
    // it is, a failure to allocate would report a save that happened as one
    // that did not.
    syncFolder(file.directory(), path);
}

} // namespace

void writeTextFile(const std::string& path, const std::string& text)
{
    replaceFile(path, [&](NewFile& file) { file.write(text.data(), text.size()); });
}

void writeJsonFile(const std::string& path, const nlohmann::json& document)
{
    // Serialised straight into the new file: a failure on the way removes
    // it and leaves the target as it was.
    try {
        replaceFile(path, [&](NewFile& file) {
            serialise(document, [&](const char* data, std::size_t size) { file.write(data, size); });
        });
    } catch (const std::system_error&) {
        // A fault of the document is raised before one of the file system,
        // wherever the writing stopped.
        serialise(document, [](const char*, std::size_t) {});
        throw;
    }
}

namespace {

// The file as the parser reads it: a fixed buffer refilled from the open
// file, so that the whole text is never held beside the tree it becomes.
class FileInput {
public:
    using char_type = char;

    FileInput(int fd, const std::string& path) : fd_(fd), path_(&path), buffer_(new char[bufferSize]) {}

    std::char_traits<char>::int_type get_character()
    {
        if (next_ == end_ && !refill())
            return std::char_traits<char>::eof();
        return std::char_traits<char>::to_int_type(*next_++);
    }

private:
    static constexpr std::size_t bufferSize = std::size_t(64) << 10;

    bool refill()
    {
        for (;;) {
            const ssize_t n = ::read(fd_, buffer_.get(), bufferSize);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                fail(errno, "cannot read", *path_);
            }
            next_ = buffer_.get();
            end_ = next_ + n;
            return n > 0;
        }
    }

    int fd_;
    const std::string* path_;
    std::unique_ptr<char[]> buffer_;
    const char* next_ = nullptr;
    const char* end_ = nullptr;
};

struct OpenFile {
    int fd;
    ~OpenFile()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// The line and column of the parser's position (the bytes it read) in the
// file, counted as the parser counts them: lines from 1, the column as the
// bytes read since the last line feed.
std::pair<std::size_t, std::size_t> placeInFile(int fd, std::size_t position, const std::string& path)
{
    std::size_t lines = 1;
    std::size_t lineStart = 0;
    std::vector<char> buffer(std::size_t(64) << 10);
    for (std::size_t at = 0; at < position;) {
        const ssize_t n =
            ::pread(fd, buffer.data(), std::min(buffer.size(), position - at), static_cast<off_t>(at));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            fail(errno, "cannot read", path);
        if (n == 0)
            break;
        for (ssize_t i = 0; i < n; ++i)
            if (buffer[static_cast<std::size_t>(i)] == '\n') {
                ++lines;
                lineStart = at + static_cast<std::size_t>(i) + 1;
            }
        at += static_cast<std::size_t>(n);
    }
    return {lines, position - lineStart};
}

// The library's tree builder, but a number too large for a double (406,
// which the parser raises without its place) names its line and column as
// the parse errors do.
class FileTreeBuilder : public nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
public:
    FileTreeBuilder(nlohmann::json& value, int fd, const std::string& path)
        : json_sax_dom_parser(value), fd_(fd), path_(path)
    {
    }

    template <class Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& e)
    {
        if constexpr (std::is_same_v<Exception, nlohmann::json::out_of_range>) {
            if (e.id == 406) {
                const auto [line, column] = placeInFile(fd_, position, path_);
                throw nlohmann::json::out_of_range::create(406,
                                                           textOf(e) + " at line " + std::to_string(line) +
                                                               ", column " + std::to_string(column),
                                                           nullptr);
            }
        }
        return json_sax_dom_parser::parse_error(position, token, e);
    }

private:
    int fd_;
    const std::string& path_;
};

} // namespace

nlohmann::json readJsonFile(const std::string& path)
{
    checkPath(path);
    const std::string target = fileSystemPath(path);
    const OpenFile file{::open(target.c_str(), O_RDONLY | O_CLOEXEC)};
    if (file.fd < 0)
        fail(errno, "cannot open", path);
    // The parser the stream reader uses (a leading BOM skipped, text after
    // the first value ignored). Whatever stops it, memory running out
    // included, the half-built tree is released without allocating.
    nlohmann::json value;
    try {
        FileTreeBuilder builder(value, file.fd, path);
        nlohmann::detail::parser<nlohmann::json, FileInput>(FileInput(file.fd, path)).sax_parse(&builder, false);
    } catch (...) {
        releaseJson(value);
        throw;
    }
    return value;
}

} // namespace Spanwork
