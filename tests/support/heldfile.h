// A file held open the way a running game holds its save: on Windows a handle that shares
// nothing, or only reading, with other openers; elsewhere a record lock on the whole file, a
// write lock or a read lock (as Wine locks a file for a Windows program).
#pragma once

#include <QDir>
#include <QFile>
#include <QString>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace vn2::test {

class HeldFile {
public:
    // Whether other programs may still read the file while it is held.
    enum class Sharing { Nothing, Reading };

    explicit HeldFile(const QString& path, Sharing sharing = Sharing::Nothing) {
#ifdef Q_OS_WIN
        m_handle = CreateFileW(QDir::toNativeSeparators(path).toStdWString().c_str(), GENERIC_READ,
                               sharing == Sharing::Reading ? FILE_SHARE_READ : 0, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
#else
        m_fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
        struct flock lock {};
        lock.l_type = sharing == Sharing::Reading ? F_RDLCK : F_WRLCK;
        lock.l_whence = SEEK_SET;
        if (m_fd >= 0 && ::fcntl(m_fd, F_OFD_SETLK, &lock) != 0) {
            ::close(m_fd);
            m_fd = -1;
        }
#endif
    }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;
    ~HeldFile() {
        release();
    }

    bool isHeld() const {
#ifdef Q_OS_WIN
        return m_handle != INVALID_HANDLE_VALUE;
#else
        return m_fd >= 0;
#endif
    }

    void release() {
#ifdef Q_OS_WIN
        if (m_handle != INVALID_HANDLE_VALUE)
            CloseHandle(m_handle);
        m_handle = INVALID_HANDLE_VALUE;
#else
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
#endif
    }

private:
#ifdef Q_OS_WIN
    HANDLE m_handle = INVALID_HANDLE_VALUE;
#else
    int m_fd = -1;
#endif
};

} // namespace vn2::test
