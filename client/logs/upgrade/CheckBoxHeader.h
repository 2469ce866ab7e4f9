#pragma once

#include <QHeaderView>

// A table header whose first section carries a check box: a click on it toggles the box and asks the table to
// check or clear all its rows.
class CheckBoxHeader : public QHeaderView
{
    Q_OBJECT

public:
    explicit CheckBoxHeader(Qt::Orientation orientation, QWidget *parent = nullptr);

    void setChecked(bool checked);
    bool isChecked() const { return m_bChecked; }

signals:
    void checkBoxClicked(bool state);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    bool m_bChecked = false;
};
