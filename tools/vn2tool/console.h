// Where vn2tool's text goes: a console window gets it as UTF-16 through the console's own
// wide-character output, so that names show right whatever the console's code page (932 in a
// Japanese Windows, where UTF-8 bytes would be mojibake); files and pipes keep the UTF-8 bytes.
#pragma once

#include <cstdio>
#include <functional>
#include <memory>

#include <QIODevice>
#include <QStringDecoder>

namespace vn2::tool {

// A write-only device that takes the UTF-8 a QTextStream writes and hands each piece on as
// UTF-16. A character split between two writes is handed on whole with the second.
class WideTextDevice : public QIODevice {
public:
    // Returns false when the text could not be shown; the write then fails.
    using Sink = std::function<bool(const char16_t* text, qsizetype length)>;
    explicit WideTextDevice(Sink sink);

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    Sink m_sink;
    QStringDecoder m_decoder{QStringDecoder::Utf8};
};

// The device for a standard stream when it is a console window (Windows only); null for a file, a
// pipe, or on other systems, where the stream's own UTF-8 bytes are right.
std::unique_ptr<QIODevice> ConsoleDevice(std::FILE* stream);

} // namespace vn2::tool
