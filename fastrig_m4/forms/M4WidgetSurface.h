/*
 * Carries out the control operations of M4Surface on live Qt widgets, turning each control name
 * into a lookup below one root widget, so page code can work with names alone.
 */
#pragma once

#include "fastrig_m4/forms/M4Surface.h"

class QWidget;

// The surface of real widgets: every control is the child of `root` with that object name.
class M4WidgetSurface : public M4Surface
{
public:
    explicit M4WidgetSurface(QWidget *root) : m_root(root) {}

    void SetItems(const QString &list, const QStringList &items) override;
    int Count(const QString &list) const override;
    int Position(const QString &list) const override;
    QString ItemText(const QString &list, int position) const override;
    void Select(const QString &list, int position) override;
    void SetOption(const QString &array, int index) override;
    void SetSlider(const QString &slider, int value) override;
    void SetText(const QString &control, const QString &text) override;
    void SetCaption(const QString &control, const QString &caption) override;
    void SetVisible(const QString &control, bool visible) override;
    void SetMaxLength(const QString &textBox, int length) override;
    void SetHeight(const QString &frame, int twips) override;

private:
    template <class T> T *find(const QString &name) const;

    // Null in the surface MainForm starts with; buildPages creates the page area and assigns a
    // surface rooted there, and names can be resolved only from then on.
    QWidget *m_root;
};
