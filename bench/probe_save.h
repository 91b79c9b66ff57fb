// What the probes of the first screen start from, read as the editor reads it: the save file's
// 247 knight names and 22 city names decoded from code page 932, and the window's size.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringDecoder>
#include <QStringList>

#include <optional>

namespace probe {

// The save file's records, typed from its layout: the name leads each record, padded with NULs.
constexpr qsizetype KnightBase = 763, KnightStride = 85, KnightNameBytes = 20;
constexpr qsizetype CityBase = 98194, CityStride = 2797, CityNameBytes = 15;

inline QString nameAt(const QByteArray& file, qsizetype at, qsizetype bytes) {
    QByteArray raw = file.mid(at, bytes);
    if (const qsizetype nul = raw.indexOf('\0'); nul >= 0)
        raw.truncate(nul);
    QStringDecoder decoder("windows-31j");
    return decoder.decode(raw);
}

struct Start {
    QStringList knights, cities;
    int width = 0, height = 0;
};

// From the arguments SAVEFILE WIDTHxHEIGHT; none when they do not serve.
inline std::optional<Start> readStart(int argc, char* argv[]) {
    if (argc < 3)
        return std::nullopt;
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    Start s;
    for (qsizetype k = 0; k < 247; ++k)
        s.knights << nameAt(bytes, KnightBase + k * KnightStride, KnightNameBytes);
    for (qsizetype c = 0; c < 22; ++c)
        s.cities << nameAt(bytes, CityBase + c * CityStride, CityNameBytes);
    const QStringList size = QString::fromLatin1(argv[2]).split(QLatin1Char('x'));
    if (size.size() != 2)
        return std::nullopt;
    s.width = size[0].toInt();
    s.height = size[1].toInt();
    return s;
}

} // namespace probe
