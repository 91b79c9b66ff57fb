// Building blocks shared by the three pages.
#include "pages/pagefields.h"

#include "datafile/editmodel.h"

namespace vn2::pages {

uctUDText* MakeNumberField(QWidget* parent, const QString& objectName, const QString& caption,
                           int min, int max) {
    auto* f = new uctUDText(parent);
    f->setObjectName(objectName);
    f->setMin(min);
    f->setMax(max);
    f->setIncrement(1);
    f->textBox()->setAccessibleName(caption);
    return f;
}

QLabel* MakeLabel(QWidget* parent, const QString& text, const QString& objectName) {
    auto* l = new QLabel(text, parent);
    if (!objectName.isEmpty())
        l->setObjectName(objectName);
    return l;
}

int StoredValue(const uctUDText& field) {
    return StoreNumber(field.value());
}

void ShowCodeByData(platform::PickList& list, int code) {
    list.setListIndex(list.findDataWord(code));
}

void ShowCodeByName(platform::PickList& list, const QString& name) {
    list.setListIndex(name.isEmpty() ? -1 : list.findExactText(name));
}

void CommitCode(const platform::PickList& list, int& stored) {
    if (const auto word = list.selectedDataWord())
        stored = static_cast<int>(*word & 0xFF);
}

} // namespace vn2::pages
