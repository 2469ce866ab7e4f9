#pragma once

#include <QLineEdit>

namespace corvo {

// An IPv4 address typed as four dotted fields 0..255. Its value has the first field in the most
// significant byte; an incomplete text keeps the value last set or typed in full.
class IpAddressEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit IpAddressEdit(QWidget *parent = nullptr);

    quint32 value() const;
    void setValue(quint32 address);

    static QString Text(quint32 address);
    // False for anything but four fields 0..255.
    static bool Parse(const QString &text, quint32 &address);

private:
    quint32 m_value = 0;
};

} // namespace corvo
