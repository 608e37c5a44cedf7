/*
 * Words file system errors for the user, from the general to the specific. An error code is looked
 * up by its errno value; a system_error is first checked for the file writer's own type, and
 * writeFailureText also looks at the folder to say whether that is the cause. Cases with no more
 * specific wording fall back to systemErrorText.
 */
#include "girderdesk/common/FileErrors.h"

#include <cerrno>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "core/JsonFile.h"
#include "core/SystemErrorWords.h"
#include "core/Text.h"

namespace Girderdesk {

namespace {

bool isErrno(const std::error_code& error)
{
    return error.category() == std::generic_category() || error.category() == std::system_category();
}

} // namespace

std::string errnoText(int error) { return systemErrorText(std::error_code(error, std::generic_category())); }

std::string systemErrorText(const std::error_code& error)
{
    // Outside the two errno categories the same number can mean something else, so it is shown
    // with its category's name and not looked up.
    if (!isErrno(error))
        return "系统错误（" + std::string(error.category().name()) + "，错误码" + std::to_string(error.value()) + "）";
    if (const char* words = Spanwork::systemErrorWords(error.value()))
        return Spanwork::gbkToUtf8(words);
    return "未知的系统错误（错误码" + std::to_string(error.value()) + "）";
}

std::string systemErrorText(const std::system_error& error)
{
    // Its code alone (EINVAL) would not say what is wrong.
    if (dynamic_cast<const Spanwork::NotRegularFile*>(&error))
        return "该路径不是普通文件（是管道、设备或套接字等）";
    return systemErrorText(error.code());
}

std::string writeFailureText(const std::string& folder, const std::system_error& error)
{
    const std::error_code& code = error.code();
    if (dynamic_cast<const Spanwork::NotRegularFile*>(&error) || !isErrno(code))
        return systemErrorText(error);
    struct stat st;
    // Looked up after the failure, so this is the folder's present state. ENOENT with the folder
    // in place falls through to the general text.
    const bool isFolder = ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    switch (code.value()) {
    case ENOENT:
    case ENOTDIR:
        if (!isFolder)
            return "文件夹“" + folder + "”不存在";
        break;
    case EACCES:
    case EPERM:
        // Not where the folder is writable and the file itself refuses.
        if (isFolder && ::access(folder.c_str(), W_OK) != 0 && errno == EACCES)
            return "文件夹“" + folder + "”没有写入权限";
        break;
    default:
        break;
    }
    return systemErrorText(error);
}

bool failedWhileWriting(const std::system_error& error)
{
    // Decided by type before the code is looked at, so the errno value it carries does not matter.
    if (dynamic_cast<const Spanwork::NotRegularFile*>(&error))
        return true;
    switch (error.code().value()) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
    case EIO:
        return error.code().category() == std::generic_category();
    default:
        return false;
    }
}

std::string notDurableText(const std::string& path, const std::system_error& error)
{
    // The new file is in place: saying "not written" would let the user take
    // the old file for still there.
    return "文件“" + path + "”已写入，但它所在的文件夹没能同步到磁盘（" + systemErrorText(error.code()) +
           "），断电或系统崩溃后可能仍是原来的文件";
}

} // namespace Girderdesk
