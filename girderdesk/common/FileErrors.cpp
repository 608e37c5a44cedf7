#include "girderdesk/common/FileErrors.h"

#include <cerrno>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "core/JsonFile.h"

namespace Girderdesk {

namespace {

bool isErrno(const std::error_code& error)
{
    return error.category() == std::generic_category() || error.category() == std::system_category();
}

// The system's causes in Chinese, every one the C library names: the
// system's own texts are English whatever the locale, and any of them may
// come from a file system (a network or removable one, FUSE among them).
struct Cause {
    int error;
    const char* text;
};

const Cause causes[] = {
    {EPERM, "没有访问权限"},
    {ENOENT, "文件或文件夹不存在"},
    {ESRCH, "进程不存在"},
    {EINTR, "操作被信号中断"},
    {EIO, "输入输出错误"},
    {ENXIO, "设备或地址不存在"},
    {E2BIG, "参数列表过长"},
    {ENOEXEC, "可执行文件格式错误"},
    {EBADF, "文件描述符无效"},
    {ECHILD, "没有子进程"},
    {EAGAIN, "资源暂时不可用"},
    {ENOMEM, "内存不足"},
    {EACCES, "没有访问权限"},
    {EFAULT, "地址无效"},
    {ENOTBLK, "需要块设备"},
    {EBUSY, "设备或资源忙"},
    {EEXIST, "文件已存在"},
    {EXDEV, "不能跨文件系统链接"},
    {ENODEV, "设备不存在"},
    {ENOTDIR, "路径中有一级不是文件夹"},
    {EISDIR, "该路径是一个文件夹"},
    {EINVAL, "参数无效"},
    {ENFILE, "打开的文件过多"},
    {EMFILE, "打开的文件过多"},
    {ENOTTY, "设备不支持该操作"},
    {ETXTBSY, "文件正作为程序运行"},
    {EFBIG, "文件过大"},
    {ENOSPC, "磁盘空间不足"},
    {ESPIPE, "该文件不能定位（是管道或套接字）"},
    {EROFS, "文件系统是只读的"},
    {EMLINK, "链接过多"},
    {EPIPE, "管道已断开"},
    {EDOM, "数值超出定义域"},
    {ERANGE, "数值超出范围"},
    {EDEADLK, "避免了资源死锁"},
    {ENAMETOOLONG, "路径过长"},
    {ENOLCK, "没有可用的锁"},
    {ENOSYS, "系统未实现该功能"},
    {ENOTEMPTY, "文件夹不是空的"},
    {ELOOP, "符号链接过多或成环"},
    {ENOMSG, "没有所需类型的消息"},
    {EIDRM, "标识符已被删除"},
    {ECHRNG, "通道号超出范围"},
    {EL2NSYNC, "第2层不同步"},
    {EL3HLT, "第3层已停止"},
    {EL3RST, "第3层已重置"},
    {ELNRNG, "链接号超出范围"},
    {EUNATCH, "协议驱动程序未连接"},
    {ENOCSI, "没有可用的CSI结构"},
    {EL2HLT, "第2层已停止"},
    {EBADE, "交换无效"},
    {EBADR, "请求描述符无效"},
    {EXFULL, "交换已满"},
    {ENOANO, "没有anode"},
    {EBADRQC, "请求码无效"},
    {EBADSLT, "槽无效"},
    {EBFONT, "字体文件格式错误"},
    {ENOSTR, "设备不是流"},
    {ENODATA, "没有可用的数据"},
    {ETIME, "计时器超时"},
    {ENOSR, "流资源不足"},
    {ENONET, "机器不在网络中"},
    {ENOPKG, "软件包未安装"},
    {EREMOTE, "对象是远程的"},
    {ENOLINK, "链接已断开"},
    {EADV, "通告错误"},
    {ESRMNT, "远程挂载错误"},
    {ECOMM, "发送时通信错误"},
    {EPROTO, "协议错误"},
    {EMULTIHOP, "尝试了多跳"},
    {EDOTDOT, "远程文件共享错误"},
    {EBADMSG, "消息无效"},
    {EOVERFLOW, "数值过大，超出数据类型的范围"},
    {ENOTUNIQ, "名称在网络上不唯一"},
    {EBADFD, "文件描述符状态错误"},
    {EREMCHG, "远程地址已改变"},
    {ELIBACC, "无法访问所需的共享库"},
    {ELIBBAD, "共享库已损坏"},
    {ELIBSCN, "a.out中的.lib节已损坏"},
    {ELIBMAX, "链接的共享库过多"},
    {ELIBEXEC, "不能直接执行共享库"},
    {EILSEQ, "字符无效或不完整"},
    {ERESTART, "被中断的系统调用应重新开始"},
    {ESTRPIPE, "流管道错误"},
    {EUSERS, "用户过多"},
    {ENOTSOCK, "不是套接字"},
    {EDESTADDRREQ, "需要目标地址"},
    {EMSGSIZE, "消息过长"},
    {EPROTOTYPE, "套接字的协议类型错误"},
    {ENOPROTOOPT, "协议不可用"},
    {EPROTONOSUPPORT, "不支持该协议"},
    {ESOCKTNOSUPPORT, "不支持该套接字类型"},
    {EOPNOTSUPP, "不支持该操作"},
    {EPFNOSUPPORT, "不支持该协议族"},
    {EAFNOSUPPORT, "协议不支持该地址族"},
    {EADDRINUSE, "地址已被使用"},
    {EADDRNOTAVAIL, "无法分配所请求的地址"},
    {ENETDOWN, "网络已断开"},
    {ENETUNREACH, "网络不可达"},
    {ENETRESET, "网络连接被重置"},
    {ECONNABORTED, "连接被中止"},
    {ECONNRESET, "连接被对方重置"},
    {ENOBUFS, "没有可用的缓冲空间"},
    {EISCONN, "已经连接"},
    {ENOTCONN, "没有连接"},
    {ESHUTDOWN, "连接已关闭，无法发送"},
    {ETOOMANYREFS, "引用过多"},
    {ETIMEDOUT, "连接超时"},
    {ECONNREFUSED, "连接被拒绝"},
    {EHOSTDOWN, "主机已关闭"},
    {EHOSTUNREACH, "没有到主机的路由"},
    {EALREADY, "操作已在进行"},
    {EINPROGRESS, "操作正在进行"},
    {ESTALE, "文件句柄已失效"},
    {EUCLEAN, "文件系统结构需要修复"},
    {ENOTNAM, "不是XENIX命名类型文件"},
    {ENAVAIL, "没有可用的XENIX信号量"},
    {EISNAM, "是命名类型文件"},
    {EREMOTEIO, "远程输入输出错误"},
    {EDQUOT, "超出磁盘配额"},
    {ENOMEDIUM, "没有介质（驱动器中无盘）"},
    {EMEDIUMTYPE, "介质类型错误"},
    {ECANCELED, "操作已取消"},
    {ENOKEY, "所需的密钥不可用"},
    {EKEYEXPIRED, "密钥已过期"},
    {EKEYREVOKED, "密钥已被吊销"},
    {EKEYREJECTED, "密钥被服务拒绝"},
    {EOWNERDEAD, "拥有者已终止"},
    {ENOTRECOVERABLE, "状态无法恢复"},
    {ERFKILL, "射频开关禁止该操作"},
    {EHWPOISON, "内存页有硬件错误"},
};

} // namespace

std::string errnoText(int error) { return systemErrorText(std::error_code(error, std::generic_category())); }

std::string systemErrorText(const std::error_code& error)
{
    if (!isErrno(error))
        return "系统错误（" + std::string(error.category().name()) + "，错误码" + std::to_string(error.value()) + "）";
    for (const Cause& cause : causes)
        if (cause.error == error.value())
            return cause.text;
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
