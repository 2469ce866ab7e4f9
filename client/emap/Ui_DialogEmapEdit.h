#pragma once

#include <QCoreApplication>

class QCheckBox;
class QComboBox;
class QDialog;
class QFormLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

// What the three E-map item editor forms share: the title bar, the icon and text groups' common widgets and
// the button row. Each form builds its own tree from these pieces; the camera form adds direction and popup.
class Ui_DialogEmapEdit
{
public:
    virtual ~Ui_DialogEmapEdit() = default;

    QVBoxLayout *verticalLayout = nullptr;
    QWidget *widget_TitleBar = nullptr;
    QHBoxLayout *horizontalLayout_6 = nullptr;
    QLabel *labelWindowTitle = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QGroupBox *groupIcon = nullptr;
    QComboBox *cmbImageType = nullptr;
    QComboBox *cmbImageSize = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    QGroupBox *groupText = nullptr;
    QFormLayout *textLayout = nullptr; // "formLayout" on the camera form, "formLayout_2" on the others
    QLabel *labTextSize = nullptr;
    QComboBox *cmbTextSize = nullptr;
    QLabel *labTextFont = nullptr;
    QComboBox *cmbTextFont = nullptr;
    QLabel *labTextType = nullptr;
    QComboBox *cmbTextType = nullptr;
    QLabel *labTextColor = nullptr;
    QComboBox *cmbTextColor = nullptr;
    QHBoxLayout *buttonLayout = nullptr;
    QPushButton *pushButton_OK = nullptr;
    QPushButton *pushButton_Cancel = nullptr;

    virtual void setupUi(QDialog *dialog) = 0;
    virtual void retranslateUi(QDialog *dialog) = 0;

    // The camera form's own controls; none on the sensor and alarm forms.
    virtual QComboBox *rotation() const { return nullptr; }
    virtual QCheckBox *eventPopup() const { return nullptr; }
    virtual QComboBox *popupSize() const { return nullptr; }

protected:
    // Object name (only when the dialog has none), size, minimum width and the title bar row.
    void beginForm(QDialog *d, const char *objectName, int width, int height, int minimumWidth);
    // groupIcon in its row; the caller lays out the icon controls inside it.
    void addIconGroup(QDialog *d);
    // The sensor and alarm icon group: one form layout with the picture and size rows.
    void addIconFormRows(QLabel *&labImageType, QLabel *&labImageSize);
    void addTextGroup(QDialog *d, const char *layoutName);
    void addButtonRow(QDialog *d, QHBoxLayout *row, const char *rowName);
    // retranslateUi, then the slots bound by name.
    void finishForm(QDialog *d);
    // The form's own title, then the groups, labels, buttons and fixed lists all three forms share: those are
    // looked up (and filed by lupdate) under their common dialog's context, DialogEmapEdit.
    void retranslateShared(QDialog *d, const QString &title);
    static QLabel *fieldLabel(QWidget *parent, const char *objectName);
    static QComboBox *combo(QWidget *parent, const char *objectName);
    // Clears a fixed list and inserts its entries at position 0, as the translated texts.
    static void fillFixed(QComboBox *box, const char *context, std::initializer_list<const char *> entries);
};
