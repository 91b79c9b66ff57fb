// The main window's parts as tests reach them: its pages, tab control, commands and menus, found
// by their type or object name as a user's tool would find them.
#pragma once

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

#include <memory>

#include "mainwindow/frmmain.h"
#include "pages/citypage.h"
#include "pages/countrypage.h"
#include "pages/knightpage.h"
#include "support/controls.h"

namespace vn2::test {

inline const QWidget& WindowOf(const QWidget& w) {
    return w;
}
inline const QWidget& WindowOf(const QWidget* w) {
    return *w;
}
template <class T> const QWidget& WindowOf(const std::unique_ptr<T>& w) {
    return *w;
}

// Aborts the test when the window has no such part: every caller needs it.
template <class T> T* Part(const QWidget& window, const QString& name = QString()) {
    T* found = window.findChild<T*>(name);
    if (!found) {
        std::fprintf(stderr, "no part %s\n", qPrintable(name));
        std::abort();
    }
    return found;
}

inline pages::CityPage* cityPage(const auto& w) {
    return Part<pages::CityPage>(WindowOf(w));
}
inline pages::KnightPage* knightPage(const auto& w) {
    return Part<pages::KnightPage>(WindowOf(w));
}
inline pages::CountryPage* countryPage(const auto& w) {
    return Part<pages::CountryPage>(WindowOf(w));
}
// The tab control that holds the three pages.
inline QTabWidget* pageTabs(const auto& w) {
    return Part<QTabWidget>(WindowOf(w), QStringLiteral("stbForm"));
}
// 書込, 再読込 and 閉じる: "cmdUpdate", "cmdRead", "cmdClose".
inline QPushButton* command(const auto& w, const char* name) {
    return Part<QPushButton>(WindowOf(w), QString::fromLatin1(name));
}
// A menu command by its object name ("open", "undo", "table", ...).
inline QAction* action(const auto& w, const char* name) {
    return Part<QAction>(WindowOf(w), QString::fromLatin1(name));
}
// A menu by its object name ("recent", "edit", "config", ...).
inline QMenu* menu(const auto& w, const char* name) {
    return Part<QMenu>(WindowOf(w), QString::fromLatin1(name));
}

} // namespace vn2::test
