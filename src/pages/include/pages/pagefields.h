// Building blocks shared by the three pages: numeric fields from the field table, pick-list rules.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include <functional>
#include <string_view>
#include <vector>

#include "controls/uctudtext.h"
#include "datafile/layout.h"
#include "platform/picklist.h"

namespace vn2::pages {

// A numeric field with step 1 and the editor's limits from the field table.
uctUDText* MakeNumberField(QWidget* parent, const QString& objectName, const QString& caption,
                           int min, int max);

template <class Record, std::size_t N>
uctUDText* MakeNumberField(QWidget* parent, const QString& objectName, const QString& caption,
                           const std::array<FieldDef<Record>, N>& table, int Record::*member) {
    const FieldDef<Record>& f = FieldOf(table, member);
    return MakeNumberField(parent, objectName, caption, f.min, f.max);
}

QLabel* MakeLabel(QWidget* parent, const QString& text, const QString& objectName = {});
// The caption beside a control, its buddy: screen readers take the control's label from it (a
// pick list is then announced with its caption and its current choice).
QLabel* MakeCaption(QWidget* parent, const QString& text, QWidget* buddy);
// A grey box that shows a value the user cannot edit.
QLineEdit* MakeDisplayBox(QWidget* parent, const QString& objectName, const QString& caption);
platform::PickList* MakePickList(QWidget* parent, const QString& objectName,
                                 const QString& caption);
QPushButton* MakeMaxButton(QWidget* parent, const QString& objectName);

// The colour a box or list is filled with; a pick list's button takes it too.
void SetBaseColour(QWidget& w, const QColor& colour);

// Tab goes through the controls in this order (a numeric field by its text box).
void SetTabOrder(const std::vector<QWidget*>& order);

// The field's value as the model stores it, halves to the even neighbour.
int StoredValue(const uctUDText& field);

// Selects the first item that carries the code; no item selected when none carries it.
void ShowCodeByData(platform::PickList& list, int code);
// Selects the first item whose text is the name; no item selected when none has it.
void ShowCodeByName(platform::PickList& list, const QString& name);
// The selected item's code; with no item selected the stored code stays.
void CommitCode(const platform::PickList& list, int& stored);

inline constexpr int NoIndex = -1;

// One numeric field of a page. Its limits are the field table's; the "Max" button of its group
// sets it to `maxValue`, or to its upper limit when that is FieldLimit.
inline constexpr int NoMax = -1;                  // a field no "Max" button fills
inline constexpr int FieldLimit = -1;             // "Max" sets the field's upper limit
inline constexpr const char* ModeRange = nullptr; // the range label the edit modes set

template <class Record> struct NumberRow {
    const char* objectName;
    std::u16string_view caption;
    int Record::*member;
    const char* range; // the range label's text, or ModeRange
    int column;        // the column of the page's grid the field stands in
    int maxGroup;      // the "Max" button that fills it, or NoMax
    int maxValue;      // what that button sets, or FieldLimit
};

// One pick list of a page: shown by the code's name, or by the code itself when `nameOf` is null.
template <class Record> struct PickRow {
    const char* objectName;
    std::u16string_view caption;
    int Record::*member;
    QString (*nameOf)(int code);
};

// A "Max" button and where it stands: below the last field of its group.
struct MaxButton {
    const char* objectName;
    int span; // grid columns
};

inline QString Caption(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

template <class Record, std::size_t N>
uctUDText* MakeNumberField(QWidget* parent, const NumberRow<Record>& row,
                           const std::array<FieldDef<Record>, N>& table) {
    return MakeNumberField(parent, QString::fromLatin1(row.objectName), Caption(row.caption), table,
                           row.member);
}

template <class Record>
platform::PickList* MakePickList(QWidget* parent, const PickRow<Record>& row) {
    return MakePickList(parent, QString::fromLatin1(row.objectName), Caption(row.caption));
}

template <class Record>
void ShowCode(platform::PickList& list, const PickRow<Record>& row, const Record& r) {
    if (row.nameOf)
        ShowCodeByName(list, row.nameOf(r.*row.member));
    else
        ShowCodeByData(list, r.*row.member);
}

// What "Max" sets a field of the table to.
template <class Record, std::size_t N>
int MaxValueOf(const NumberRow<Record>& row, const std::array<FieldDef<Record>, N>& table) {
    return row.maxValue == FieldLimit ? FieldOf(table, row.member).max : row.maxValue;
}

// What a field of [min, max] shows, and so stores, for a stored value: the value within the limits.
constexpr int WithinLimits(int value, int min, int max) {
    if (value > max)
        value = max;
    if (value < min)
        value = min;
    return value;
}

// A tab page whose controls are made the first time it is shown, or when asked for.
class LazyTab : public QWidget {
public:
    LazyTab(std::function<void(QWidget* tab)> build, QWidget* parent);
    void ensureBuilt();
    bool isBuilt() const { return !m_build; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::function<void(QWidget*)> m_build;
};

} // namespace vn2::pages
