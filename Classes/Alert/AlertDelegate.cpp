/*
 * Unhooks a dying delegate from the queued alerts, and by default dequeues the clicked alert.
 */
#include "Alert/AlertDelegate.h"

#include "Alert/AlertManager.h"

AlertDelegate::~AlertDelegate() { AlertManager::forgetDelegate(this); }

void AlertDelegate::alertNodeClickedButton(AlertNode* alert, int) {
    if (AlertManager* manager = AlertManager::existingInstance()) manager->removeAlert(alert);
}
