/*
 * Offers a list of texts in a combo box and returns the chosen index. The caller sets the title
 * and the items before the dialog opens; OnInitDialog copies them into the widget and OnOK stores
 * the index in selection.
 */
#include "corvo_hd/widgets/CConfig_Combo.h"

#include <QComboBox>

namespace corvo {

CConfig_Combo::CConfig_Combo(QWidget *parent) : PickerDialog(parent)
{
    setWindowTitle(tr("Select Combo"));
    setFixedSize(260, 96);
    list = new QComboBox(this);
    list->setObjectName(QStringLiteral("control4221"));
    list->setGeometry(12, 14, 236, 26);
    list->setMaxVisibleItems(12);
    addOkCancel(tr("Ok"), tr("Cancel"));
}

void CConfig_Combo::setItems(const QStringList &texts)
{
    itemCount = int(qMin<qsizetype>(texts.size(), MaxItems));
    for (int i = 0; i < itemCount; ++i)
        items[size_t(i)] = texts[i];
}

void CConfig_Combo::OnInitDialog()
{
    setWindowTitle(title);
    list->clear();
    // The fields are public, so the count is held to the array here as well as in setItems.
    const int count = qBound(0, itemCount, MaxItems);
    for (int i = 0; i < count; ++i)
        list->addItem(items[size_t(i)]);
    list->setCurrentIndex(count > 0 ? 0 : -1);
}

// An empty list gives -1.
void CConfig_Combo::OnOK() { selection = list->currentIndex(); }

} // namespace corvo
