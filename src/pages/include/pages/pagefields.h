// Building blocks shared by the three pages: controls made for fields of the schema, pick lists.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include <functional>
#include <string_view>
#include <vector>

#include "controls/uctudtext.h"
#include "datafile/schema.h"
#include "platform/picklist.h"

namespace vn2::pages {

// A numeric field for a field of the schema: step 1, its limits, its caption as accessible name.
uctUDText* MakeNumberField(QWidget* parent, const QString& objectName, const FieldSchema& f);
uctUDText* MakeNumberField(QWidget* parent, const QString& objectName, const QString& caption,
                           int min, int max);

QLabel* MakeLabel(QWidget* parent, const QString& text, const QString& objectName = {});
// The caption beside a control, its buddy: screen readers take the control's label from it (a
// pick list is then announced with its caption and its current choice).
QLabel* MakeCaption(QWidget* parent, const QString& text, QWidget* buddy);
// A grey box that shows a value the user cannot edit.
QLineEdit* MakeDisplayBox(QWidget* parent, const QString& objectName, const QString& caption);
platform::PickList* MakePickList(QWidget* parent, const QString& objectName,
                                 const QString& caption);
platform::PickList* MakePickList(QWidget* parent, const QString& objectName, const FieldSchema& f);
// Fills the list with the source's items, each carrying its code; selects nothing.
void FillPickList(platform::PickList& list, PickSource source, const EditModel& model);
QPushButton* MakeMaxButton(QWidget* parent, const QString& objectName);

// The colour a box or list is filled with; a pick list's button takes it too.
void SetBaseColour(QWidget& w, const QColor& colour);

// Tab goes through the controls in this order (a numeric field by its text box).
void SetTabOrder(const std::vector<QWidget*>& order);

// Selects the first item that carries the code; no item selected when none carries it.
void ShowCodeByData(platform::PickList& list, int code);

// One numeric field of a page: the field of the schema, the column of the page's grid it stands
// in, and whether its range label is the one the edit modes set. Its object name is "uct" and the
// field's name.
struct NumberRow {
    const char* field;
    int column;
    bool modeRange = false;
};

// The range label beside a numeric field, from the schema: its lower limit and what its "Max"
// sets, "(0-255)" for a stat that may be typed up to 999.
QString RangeText(const FieldSchema& f);

inline QString Caption(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

QString NumberObjectName(const char* field);
QString PickObjectName(const char* field);

// The index of the schema's field, stopping the program when there is none: a page's layout
// names a field the schema does not have.
int FieldIndex(const RecordSchema& schema, const char* field, int slot = -1);

// Whether row n is the last of the rows whose field the same "Max" fills: its button stands
// below it.
template <std::size_t N>
bool IsLastOfGroup(const RecordSchema& schema, const std::array<NumberRow, N>& rows,
                   std::size_t n) {
    const auto group = [&](std::size_t i) {
        return schema.fields[static_cast<std::size_t>(FieldIndex(schema, rows[i].field))].maxGroup;
    };
    return n + 1 == N || group(n + 1) != group(n);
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
