#pragma once

// How the picture maps km and dBuV/m to pixels. The graph computes it on a
// full redraw; the window keeps the shown picture's scale for the read-out
// under the mouse and for a run that draws over the kept picture.

namespace fsi {

// Scale values of the last full redraw; all zero before the first one.
struct PlotScale {
    double Emax = 0;        // dBuV/m, top of the level range
    double Emin = 0;        // dBuV/m
    double AmplitudeY = 0;  // dB
    double GradY = 0;       // dB per graduation of the level scales
    double Dmax = 0;        // km, right end of the distance axis
    double AmplitudeX = 0;  // km
    double GradX = 0;       // km per tick of the distance axis
    double KX = 0;          // pixels per km
    double KY = 0;          // pixels per dB
    // dBuV/m, the level of the base line: the Minimum FS entry as the scale
    // was computed. Curves drawn over a kept picture are placed with it, so
    // they match the graduations even when the entry has changed since.
    double BaseLevel = 0;
};

}  // namespace fsi
