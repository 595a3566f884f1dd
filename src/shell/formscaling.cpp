#include "shell/formscaling.h"

#include <QtMath>

namespace quorvane {

int designPixels(double twips) { return qRound(twips / 12.0); }


bool AdjustFormToDpi(ScalableForm& form, double twipsPerPixelX, double twipsPerPixelY) {
    // Each call would multiply again; a design is scaled once.
    if (form.scaled) return false;
    form.scaled = true;
    const double xf = twipsPerPixelX / 12.0;
    const double yf = twipsPerPixelY / 12.0;
    form.width *= xf;
    form.height *= yf;
    auto begins = [](const QString& name, const char* prefix) { return name.startsWith(QLatin1String(prefix)); };
    static const char* const fontPrefixes[] = {"Com", "Lab", "Fil", "Dir", "Che", "Opt", "lbl", "Tex",
                                               "Wri", "Lis", "Ren", "Clo", "Fra", "SST", "Dri"};
    for (ScalableControl& c : form.controls) {
        const QString& n = c.name;
        if (begins(n, "CommonDialog") || begins(n, "mnu") || begins(n, "Dialog") || begins(n, "Timer")) continue;
        if (begins(n, "Line")) {
            c.x1 *= xf;
            c.x2 *= xf;
            c.y1 *= yf;
            c.y2 *= yf;
            continue;
        }
        c.left *= xf;
        c.top *= yf;
        c.width *= xf;
        if (!begins(n, "Drive") && !begins(n, "Combo")) c.height *= yf;
        const QString three = n.left(3);
        for (const char* prefix : fontPrefixes) {
            if (three == QLatin1String(prefix)) {
                c.fontSize *= (xf + yf) / 2.0;
                break;
            }
        }
    }
    return true;
}

} // namespace quorvane
