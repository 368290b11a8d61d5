#pragma once

#include <QColor>

// The one colour set of the client's images. Style sheets that want to match
// the artwork use the same hex values (listed in README.md).
namespace Palette {

// Screen background and dark surfaces (white text on them).
constexpr QRgb NavyDeep = 0xff071429;
constexpr QRgb Navy = 0xff0c2142;
constexpr QRgb NavyHigh = 0xff13305a;
constexpr QRgb SideTop = 0xff1b3f6e;
constexpr QRgb SideBottom = 0xff122c4f;
constexpr QRgb SideEdge = 0xff2f5c93;
constexpr QRgb TitleTop = 0xff2b5f9e;
constexpr QRgb TitleBottom = 0xff1c4478;
constexpr QRgb Steel = 0xffa9bcd6;

// Light panels (black text on them).
constexpr QRgb PanelTop = 0xfff7f9fc;
constexpr QRgb PanelBottom = 0xffe3e9f1;
constexpr QRgb PanelEdge = 0xff9fb0c6;
constexpr QRgb ControlBottom = 0xffdce3ec;
constexpr QRgb ControlEdge = 0xff8ea0b8;
constexpr QRgb Ink = 0xff14233d;

// Focus: solid green on controls, mint tint with a green edge on panels.
constexpr QRgb AccentLight = 0xffa6e57f;
constexpr QRgb Accent = 0xff5dbb3a;
constexpr QRgb AccentDark = 0xff2f8a1e;
constexpr QRgb MintTop = 0xffebf8e3;
constexpr QRgb MintBottom = 0xffcdeebd;

// Selected navigation entry (white text).
constexpr QRgb SelectTop = 0xff2f74be;
constexpr QRgb SelectBottom = 0xff1f5596;

// Remote-control colour keys and the favourite star.
constexpr QRgb KeyRed = 0xffe53935;
constexpr QRgb KeyGreen = 0xff43a047;
constexpr QRgb KeyYellow = 0xfffdd835;
constexpr QRgb KeyBlue = 0xff1e88e5;
constexpr QRgb KeySilver = 0xffdfe5ee;
constexpr QRgb GoldLight = 0xffffe36e;
constexpr QRgb Gold = 0xfff2b705;
constexpr QRgb GoldEdge = 0xffa86f00;

// Avatar placeholders.
constexpr QRgb AvatarTop = 0xffc9d3e1;
constexpr QRgb AvatarBottom = 0xffa9b7ca;
constexpr QRgb Alert = 0xffd93025;

} // namespace Palette
