// A drop-down pick list whose items each carry a 32-bit data word.
#pragma once

#include <QComboBox>

#include <optional>

namespace vn2::platform {

// A plain (not editable) drop-down list. Its selection changes only by the user or setListIndex:
// appending the first item does not select it.
class PickList : public QComboBox {
    Q_OBJECT
public:
    explicit PickList(QWidget* parent = nullptr);

    // Appends an item carrying `word`; returns its index.
    int addItemWithData(const QString& text, qint32 word);
    // The item's word; 0 for an index outside the list.
    qint32 itemDataWord(int index) const;
    // The first item with that word, or with exactly that text; -1 when none.
    int findDataWord(qint32 word) const;
    int findExactText(const QString& t) const;
    // -1 means no selection; setting an index outside the list selects nothing.
    int listIndex() const;
    void setListIndex(int i);
    // Empty when nothing is selected.
    std::optional<qint32> selectedDataWord() const;

protected:
    // Without the focus the wheel changes nothing and goes on to scroll what holds the list.
    void wheelEvent(QWheelEvent* event) override;
};

} // namespace vn2::platform
