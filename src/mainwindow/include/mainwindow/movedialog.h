// 編集 → 騎士を移動…: the city a knight (or the knights chosen in the table) moves to, with its
// 所属国 or without, made as one undo step.
#pragma once

#include <QDialog>

#include <vector>

#include "document/document.h"

class QCheckBox;
class QLabel;

namespace vn2 {

namespace platform {
class Dialogs;
class PickList;
} // namespace platform

class MoveKnightsDialog : public QDialog {
    Q_OBJECT
public:
    MoveKnightsDialog(Document& doc, platform::Dialogs& dialogs, std::vector<int> knights,
                      QWidget* parent = nullptr);

    platform::PickList* cityList() const { return m_cities; }
    QCheckBox* countryBox() const { return m_country; }
    // Moves the knights to the city chosen; true when they moved. A full city, or a value the
    // rule book refuses, is told and changes nothing.
    bool move();

private:
    Document& m_doc;
    platform::Dialogs& m_dialogs;
    std::vector<int> m_knights;
    platform::PickList* m_cities;
    QCheckBox* m_country;
};

} // namespace vn2
