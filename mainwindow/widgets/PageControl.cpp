/*
 * Installs the wrapping tab bar at construction, before any page exists.
 */
#include "PageControl.h"

#include "WrappingTabBar.h"

PageControl::PageControl(QWidget *parent) : QTabWidget(parent)
{
    setTabBar(new WrappingTabBar(this));
}
