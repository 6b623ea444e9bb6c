#pragma once

class AlertNode;

// Told when a button of an alert is pressed. The default takes the alert
// out of the queue. A delegate that goes away is forgotten by the alerts
// that still name it, so a later press never calls a freed object.
class AlertDelegate {
public:
    virtual ~AlertDelegate();
    virtual void alertNodeClickedButton(AlertNode* alert, int index);
};
