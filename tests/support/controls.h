// The pages' controls as tests reach them: by object name, the page made first if it has not
// made its controls yet.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <cstdio>
#include <cstdlib>

#include "controls/uctudtext.h"
#include "pages/recordpage.h"
#include "platform/listbox.h"
#include "platform/picklist.h"
#include "platform/tabrows.h"

namespace vn2::test {

// Aborts the test when the page has no such control: every caller needs it.
template <class T> T* Control(const QWidget& page, const QString& name) {
    if (auto* records = qobject_cast<const pages::RecordPage*>(&page))
        const_cast<pages::RecordPage*>(records)->ensureBuilt();
    T* found = page.findChild<T*>(name);
    if (!found) {
        std::fprintf(stderr, "no control %s\n", qPrintable(name));
        std::abort();
    }
    return found;
}
template <class T> T* Control(const QWidget* page, const QString& name) {
    return Control<T>(*page, name);
}

inline uctUDText* uct(const auto& page, const char* name) {
    return Control<uctUDText>(page, QString::fromLatin1(name));
}
inline platform::PickList* cmb(const auto& page, const char* name) {
    return Control<platform::PickList>(page, QString::fromLatin1(name));
}
inline platform::ListBox* lst(const auto& page, const char* name) {
    return Control<platform::ListBox>(page, QString::fromLatin1(name));
}
inline QLineEdit* txt(const auto& page, const char* name) {
    return Control<QLineEdit>(page, QString::fromLatin1(name));
}
inline QPushButton* cmd(const auto& page, const char* name) {
    return Control<QPushButton>(page, QString::fromLatin1(name));
}
inline QLabel* lbl(const auto& page, const char* name) {
    return Control<QLabel>(page, QString::fromLatin1(name));
}
inline QCheckBox* chk(const auto& page, const char* name) {
    return Control<QCheckBox>(page, QString::fromLatin1(name));
}
// Item j of the country page, its label, and affiliated-knight slot k of the city page.
inline uctUDText* itemField(const auto& page, int j) {
    return Control<uctUDText>(page, QStringLiteral("uctItem_%1").arg(j));
}
inline QLabel* itemLabel(const auto& page, int j) {
    return Control<QLabel>(page, QStringLiteral("lblItem_%1").arg(j));
}
inline uctUDText* knightSlot(const auto& page, int k) {
    return Control<uctUDText>(page, QStringLiteral("uctSyozokuKisiNo_%1").arg(k));
}
inline platform::TabRows* itemTabs(const auto& page) {
    return Control<platform::TabRows>(page, QStringLiteral("SSTab1"));
}
inline QTabWidget* cityTabs(const auto& page) {
    return Control<QTabWidget>(page, QStringLiteral("SSTab2"));
}

// The title as the title bar shows it: the modified mark "*" where the title places it.
inline QString ShownTitle(const QWidget& window) {
    QString title = window.windowTitle();
    return title.replace(QStringLiteral("[*]"),
                         window.isWindowModified() ? QStringLiteral("*") : QString());
}

} // namespace vn2::test
