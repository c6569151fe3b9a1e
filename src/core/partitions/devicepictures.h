#pragma once

// Registers the pictures of the device tiles (":/images/devices/..." and the
// generic radio device ":/images/wireless17.svg"). The device list items call
// it before naming a picture, and the program at start-up; it does its work
// once.
void initDevicePictures();
