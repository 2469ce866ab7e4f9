/*
 * Builds and fills the four-row channel grid that the event pages derive from. A derived
 * constructor adds the number column, then the value columns, then calls finishGrid; m_x serves as
 * the running left edge and ends as the right edge of the grid. FillRows sets the first channel
 * and hands each row to the derived showRow, while clicks reach OnCell and OnHeader with the
 * column's index.
 */
#include "corvo_hd/event/EventRowsPage.h"

#include "corvo_hd/panel/ConfigModel.h"
#include "corvo_hd/widgets/CImageButton.h"
#include "corvo_hd/widgets/CellStyle.h"
#include "corvo_hd/widgets/ColorRef.h"
#include "corvo_hd/widgets/PageBackground.h"

#include <QPainter>

namespace corvo {

namespace {

constexpr int RowH = 25;

} // namespace

EventRowsPage::EventRowsPage(ConfigModel &model, QWidget *parent, QPoint origin, int bitmapId)
    : ConfigPage(model, parent), m_x(origin.x()), m_y(origin.y()), m_bitmap(bitmapId)
{
    setFixedSize(474, 237);
}

void EventRowsPage::addNumberColumn(int headerId, const QString &caption, const int ids[4], int width)
{
    CImageButton *h = CellStyle::Make(this, headerId, caption, QRect(m_x, m_y, width, RowH), CellStyle::Header);
    h->setEnabled(false);
    h->SetCorners(1, 0, 0, 0, 0);
    headers << h;
    for (int r = 0; r < 4; ++r) {
        CImageButton *n = CellStyle::Make(this, ids[r], QString::number(r + 1),
                                          QRect(m_x, m_y + (r + 1) * RowH, width, RowH), CellStyle::Header);
        n->setEnabled(false);
        n->SetCorners(0, r == 3, 0, 0, 0);
        numbers << n;
    }
    m_x += width;
}

QList<CImageButton *> &EventRowsPage::addColumn(int headerId, const QString &caption, const int ids[4], int width)
{
    // Taken before the new column is appended, so it equals the index the column will have in
    // columns; the click handlers carry it by value.
    const int column = int(columns.size());
    CImageButton *h = CellStyle::Make(this, headerId, caption, QRect(m_x, m_y, width, RowH), CellStyle::Header);
    h->SetCorners(0, 0, 0, 0, 0);
    headers << h;
    connect(h, &QPushButton::clicked, this, [this, column] { OnHeader(column); });
    QList<CImageButton *> cells;
    for (int r = 0; r < 4; ++r) {
        CImageButton *b =
            CellStyle::Make(this, ids[r], QString(), QRect(m_x, m_y + (r + 1) * RowH, width, RowH), CellStyle::Value);
        b->SetCorners(0, 0, 0, 0, 0);
        connect(b, &QPushButton::clicked, this, [this, column, r] { OnCell(column, r); });
        cells << b;
    }
    columns << cells;
    m_x += width;
    // The reference points into columns, so a later addColumn can invalidate it.
    return columns.last();
}

void EventRowsPage::finishGrid()
{
    headers.last()->SetCorners(0, 0, 1, 0, 0);
    // Five row heights cover the header and the four channel rows. m_x is the grid's right edge
    // only once the last column is in.
    makeChannelBar(QRect(m_x + 2, m_y, 16, 5 * RowH));
}

int EventRowsPage::channelOf(int row) const { return qBound(0, m_first + row, ConfigModel::Channels - 1); }

void EventRowsPage::RefreshFromModel()
{
    resetChannels();
    FillRows(0);
}

void EventRowsPage::FillRows(int first)
{
    // Stops early enough to fill all four rows: with 16 channels a first of 14 becomes 12, and the
    // rows show 13 to 16.
    m_first = qBound(0, first, ConfigModel::Channels - 4);
    for (int r = 0; r < 4; ++r) {
        numbers[r]->setText(QString::number(channelOf(r) + 1));
        showRow(r, channelOf(r));
    }
    update();
}

void EventRowsPage::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    PageBackground::Paint(p, this, m_bitmap);
    // The backing runs from the first header's left edge to m_x, so without a header there is
    // nothing to measure from.
    if (!headers.isEmpty())
        p.fillRect(QRect(headers.first()->x(), m_y + RowH, m_x - headers.first()->x(), 4 * RowH), ColorRef(0x321c04));
}

} // namespace corvo
