// A tab control whose tabs stand in rows, so that many captions stay visible at once.
#pragma once

#include <QButtonGroup>
#include <QGridLayout>
#include <QStackedWidget>
#include <QToolButton>
#include <QWidget>

namespace vn2::platform {

// One tab of TabRows: a checkable button that acts as a page tab.
class RowTab : public QToolButton {
    Q_OBJECT
public:
    explicit RowTab(QWidget* parent);
};

// At most `tabsPerRow` tabs stand in a row; fewer where their captions would not fit the width
// (longer captions of another language), the rows then as even as can be.
class TabRows : public QWidget {
    Q_OBJECT
public:
    explicit TabRows(int tabsPerRow, QWidget* parent = nullptr);
    // How many tabs stand in a row now.
    int tabsPerRow() const { return m_shownPerRow; }

    int addTab(QWidget* page, const QString& caption); // returns the tab's index
    int count() const { return m_pages->count(); }
    QString tabText(int index) const;
    QToolButton* tabButton(int index) const;
    int currentIndex() const { return m_pages->currentIndex(); }
    void setCurrentIndex(int index);
    QWidget* widget(int index) const { return m_pages->widget(index); }

signals:
    void currentChanged(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange();
    int m_perRow;
    int m_shownPerRow;
    QButtonGroup* m_group;
    QGridLayout* m_tabs;
    QStackedWidget* m_pages;
};

} // namespace vn2::platform
