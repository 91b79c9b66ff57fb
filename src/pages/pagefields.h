// Building blocks shared by the three pages: numeric fields from the field table, pick-list rules.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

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
// A grey box that shows a value the user cannot edit.
QLineEdit* MakeDisplayBox(QWidget* parent, const QString& objectName, const QString& caption);
platform::PickList* MakePickList(QWidget* parent, const QString& objectName,
                                 const QString& caption);
QPushButton* MakeMaxButton(QWidget* parent, const QString& objectName);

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

} // namespace vn2::pages
