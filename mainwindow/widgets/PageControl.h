#pragma once

#include <QTabWidget>

/** PageControl1: a page control whose tabs wrap onto several rows. */
class PageControl : public QTabWidget
{
    Q_OBJECT
public:
    explicit PageControl(QWidget *parent = nullptr);
};
