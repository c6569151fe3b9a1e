#pragma once

// The pages of this folder build their forms in code; every input carries
// the object name the tests and the hints look it up by.
namespace directionsform {

template <class W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace directionsform
