/*
 * Gives panel buttons one of five fixed looks and builds new cells that carry their control id
 * both in the object name and as a property.
 */
#include "corvo_hd/widgets/CellStyle.h"

#include "corvo_hd/widgets/CImageButton.h"

namespace corvo {

void CellStyle::Apply(CImageButton *b, Kind kind)
{
    switch (kind) {
    case Header:
        b->SetFlatColors(0x9c5931, 0x9c5931, 0xf7691f, 0x321c04);
        break;
    case Value:
        b->SetFlatColors(0x9c5931, 0xbb8367, 0xf7691f, 0x321c04);
        break;
    case Side:
        b->SetFlatColors(0x623010, 0x9c5931, 0xf7691f, 0x321c04);
        break;
    case Tab:
        b->SetFlatColors(0x623010, 0x623010, 0x9c5931, 0x321c04);
        // Has to follow SetFlatColors, which resets the corners and the join; the tab keeps its
        // two top corners round and joins what lies below.
        b->SetCorners(1, 0, 1, 0, 1);
        break;
    case Strip:
        b->SetFlatColors(0x623010, 0x623010, 0x623010, 0x623010);
        b->SetCorners(0, 0, 0, 0, 1);
        break;
    }
    b->showText = 1;
    b->textColor = Qt::white;
}

CImageButton *CellStyle::Make(QWidget *parent, int id, const QString &text, const QRect &geometry, Kind kind)
{
    auto *b = new CImageButton(text, parent);
    b->setObjectName(QStringLiteral("control%1").arg(id));
    b->setProperty("controlId", id);
    b->setGeometry(geometry);
    Apply(b, kind);
    return b;
}

} // namespace corvo
