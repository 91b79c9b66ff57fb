/*
 * Turns UTF-8 bytes into UTF-16 and shows them on a Windows console. ConsoleDevice asks the system
 * whether the stream is a console and, if so, returns a device whose sink calls writeConsole. The
 * decoder keeps state between writes, so a device must receive its bytes in order.
 */
#include "console.h"

#include <algorithm>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#endif

namespace vn2::tool {

WideTextDevice::WideTextDevice(Sink sink) : m_sink(std::move(sink)) {
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 WideTextDevice::readData(char*, qint64) {
    return -1;
}

qint64 WideTextDevice::writeData(const char* data, qint64 size) {
    const QString text = m_decoder.decode(QByteArrayView(data, size));
    if (!text.isEmpty() && !m_sink(reinterpret_cast<const char16_t*>(text.utf16()), text.size()))
        return -1;
    // The whole size counts as taken even when the decoder holds back the start of a split
    // character.
    return size;
}

#ifdef Q_OS_WIN
namespace {
bool writeConsole(HANDLE console, const char16_t* text, qsizetype length) {
    // In pieces the console takes at once, never between the two halves of a surrogate pair.
    constexpr qsizetype Piece = 8192;
    while (length > 0) {
        qsizetype n = std::min(length, Piece);
        // With 9000 units left and a high surrogate at index 8191, n becomes 8191 and the pair
        // opens the next piece.
        if (n < length && QChar::isHighSurrogate(text[n - 1]))
            --n;
        DWORD written = 0;
        // Zero units written is a failure too, or the loop would never advance.
        if (!WriteConsoleW(console, text, static_cast<DWORD>(n), &written, nullptr) || written == 0)
            return false;
        text += written;
        length -= static_cast<qsizetype>(written);
    }
    return true;
}
} // namespace

std::unique_ptr<QIODevice> ConsoleDevice(std::FILE* stream) {
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    DWORD mode = 0;
    if (handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode))
        return nullptr; // a file or a pipe
    return std::make_unique<WideTextDevice>([handle](const char16_t* text, qsizetype length) {
        return writeConsole(handle, text, length);
    });
}
#else
std::unique_ptr<QIODevice> ConsoleDevice(std::FILE*) {
    return nullptr;
}
#endif

} // namespace vn2::tool
