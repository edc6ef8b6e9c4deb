#pragma once

namespace platform::com {

// The frame's side of one property page: what the page tells the frame that
// shows it.
class IPropertyPageSite
{
public:
    virtual ~IPropertyPageSite() = default;

    // The page holds edits that Apply would write (true), or none (false);
    // the frame offers Apply while any of its pages is changed.
    virtual void setChanged(bool changed) = 0;

protected:
    IPropertyPageSite() = default;
    IPropertyPageSite(const IPropertyPageSite&) = default;
    IPropertyPageSite& operator=(const IPropertyPageSite&) = default;
};

} // namespace platform::com
