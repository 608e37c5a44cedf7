/*
 * Turns an error code into a Chinese reason, falling back to the category's own message.
 */
#include "girderdesk/FileErrors.h"

#include <cerrno>

namespace Girderdesk {

std::string systemErrorText(const std::error_code& error)
{
    // Values are errno numbers only within these categories; elsewhere the same number can mean
    // something else, so other categories go straight to the fallback.
    if (error.category() == std::generic_category() || error.category() == std::system_category()) {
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

} // namespace Girderdesk
