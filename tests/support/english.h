// The English form of a text: what `make()` gives while the English texts are installed.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QTranslator>

#include "language/language.h"

namespace vn2::test {

template <class Make> auto InEnglish(Make make) -> decltype(make()) {
    QTranslator english;
    if (!LoadEnglishTexts(english) || !QCoreApplication::installTranslator(&english))
        qFatal("the English texts cannot be installed");
    const auto text = make();
    QCoreApplication::removeTranslator(&english);
    return text;
}

} // namespace vn2::test
