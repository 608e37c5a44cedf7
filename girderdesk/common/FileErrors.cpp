#include "girderdesk/common/FileErrors.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include "core/JsonFile.h"

namespace Girderdesk {

namespace {

bool isErrno(const std::error_code& error)
{
    return error.category() == std::generic_category() || error.category() == std::system_category();
}

} // namespace

std::string systemErrorText(const std::error_code& error)
{
    if (isErrno(error)) {
        switch (error.value()) {
        case ENOENT:
            return "文件或文件夹不存在";
        case EACCES:
        case EPERM:
            return "没有访问权限";
        case ENOSPC:
            return "磁盘空间不足";
        case EDQUOT:
            return "超出磁盘配额";
        case EROFS:
            return "文件系统是只读的";
        case EISDIR:
            return "该路径是一个文件夹";
        case ENOTDIR:
            return "路径中有一级不是文件夹";
        case ENAMETOOLONG:
            return "路径过长";
        case ELOOP:
            return "符号链接过多或成环";
        case EMFILE:
        case ENFILE:
            return "打开的文件过多";
        case EIO:
            return "输入输出错误";
        default:
            break;
        }
    }
    return "系统错误（" + error.message() + "）";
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
