/*
 * Makes notices and copies of them, and converts the stored colour texts into colours at each
 * call.
 */
#include "LoginScene/NoticeObject.h"

#include "Util/ValueUtil.h"
#include "engine/base/Guard.h"

NoticeObject* NoticeObject::create() { return lumen::make<NoticeObject>(); }

NoticeObject* NoticeObject::createWithNotice(const NoticeObject* notice) {
    LM_GUARD(notice != nullptr, nullptr);
    NoticeObject* copy = create();
    // Only the values are assigned, so the copy keeps its own reference count.
    copy->values_ = notice->values_;
    return copy;
}

lumen::Color3B NoticeObject::getTextColor3B() const { return ValueUtil::charToColor(values_.textColor); }

lumen::Color3B NoticeObject::getBgColor3B() const { return ValueUtil::charToColor(values_.bgColor); }
