#pragma once

#include "corvo_hd/panel/ConfigPage.h"

#include <QList>

namespace corvo {

class CImageButton;

// The grid every event page shares: a number column and value columns of four channel rows under their
// headers, paged by the channel scroll bar. Clicks change the model at once.
class EventRowsPage : public ConfigPage
{
    Q_OBJECT
public:
    EventRowsPage(ConfigModel &model, QWidget *parent, QPoint origin, int bitmapId);

    void RefreshFromModel() override;
    void FillRows(int first) override;

    QList<CImageButton *> headers;
    QList<CImageButton *> numbers;
    QList<QList<CImageButton *>> columns; // columns[column][row]

    // The channel a row shows.
    int channelOf(int row) const;

protected:
    // The number column then the value columns, left to right; value cells get their row clicks.
    void addNumberColumn(int headerId, const QString &caption, const int ids[4], int width);
    QList<CImageButton *> &addColumn(int headerId, const QString &caption, const int ids[4], int width);
    void finishGrid();
    virtual void showRow(int row, int channel) = 0;
    virtual void OnCell(int column, int row) { Q_UNUSED(column) Q_UNUSED(row) }
    virtual void OnHeader(int column) { Q_UNUSED(column) }

    void paintEvent(QPaintEvent *event) override;

    int m_x;
    const int m_y;

private:
    const int m_bitmap;
    int m_first = 0;
};

} // namespace corvo
