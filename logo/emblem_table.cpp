// Emblem outline table: the left half of the emblem as one closed polygon, ended by
// {-5, -5}. Units are logo units (0.000508 cm per cm of logo radius), x rightwards and
// y upwards on the page; the origin is the table's own, and the drawing places the
// corner (1667, 2381) of the half's bounding box relative to the logo centre.
//
// The outline starts at the top of the half's axis, runs down the outer edge of the
// upper lobe, in to the narrow neck, out along the top of the lower lobe to its tip,
// back along its underside and up the axis side to the top again. Only the first and
// last points reach the axis x = 2895, so the mirrored right half keeps a thin gap to
// this one. The screen fill seeds one point in each lobe, which is why both lobes are
// broad around those points and the neck between them is narrow but open.

#include "logo/outline_tables.h"

namespace zek {
namespace {

constexpr TablePoint kPoints[] = {
    {2895, 4123}, {2885, 4108}, {2870, 4071}, {2861, 4048}, {2848, 4022}, {2830, 4000},
    {2805, 3978}, {2773, 3957}, {2735, 3935}, {2693, 3911}, {2650, 3885}, {2609, 3854},
    {2570, 3820}, {2535, 3782}, {2505, 3740}, {2482, 3695}, {2465, 3650}, {2454, 3608},
    {2450, 3570}, {2453, 3538}, {2462, 3510}, {2475, 3487}, {2495, 3468}, {2531, 3451},
    {2569, 3434}, {2587, 3383}, {2605, 3330}, {2623, 3278}, {2641, 3225}, {2659, 3173},
    {2676, 3122}, {2692, 3072}, {2708, 3024}, {2722, 2978}, {2736, 2934}, {2748, 2893},
    {2758, 2855}, {2717, 2880}, {2674, 2901}, {2629, 2919}, {2583, 2934}, {2536, 2946},
    {2487, 2956}, {2438, 2962}, {2390, 2966}, {2341, 2967}, {2293, 2965}, {2246, 2961},
    {2200, 2955}, {2154, 2945}, {2109, 2933}, {2065, 2918}, {2021, 2900}, {1979, 2880},
    {1937, 2857}, {1895, 2832}, {1855, 2806}, {1816, 2777}, {1777, 2747}, {1740, 2714},
    {1703, 2681}, {1667, 2646}, {1695, 2621}, {1726, 2595}, {1760, 2570}, {1796, 2545},
    {1834, 2521}, {1873, 2498}, {1915, 2477}, {1957, 2456}, {2001, 2438}, {2045, 2422},
    {2090, 2408}, {2136, 2396}, {2181, 2388}, {2226, 2383}, {2270, 2381}, {2320, 2383},
    {2369, 2388}, {2418, 2397}, {2465, 2410}, {2511, 2426}, {2556, 2446}, {2598, 2469},
    {2639, 2496}, {2677, 2525}, {2713, 2558}, {2745, 2595}, {2775, 2634}, {2801, 2677},
    {2824, 2722}, {2842, 2771}, {2848, 2838}, {2853, 2904}, {2858, 2969}, {2863, 3033},
    {2867, 3096}, {2870, 3159}, {2873, 3220}, {2875, 3281}, {2877, 3336}, {2879, 3393},
    {2881, 3450}, {2883, 3508}, {2884, 3566}, {2886, 3625}, {2888, 3683}, {2889, 3741},
    {2891, 3799}, {2892, 3856}, {2893, 3912}, {2893, 3967}, {2894, 4030}, {2894, 4085},
    {2895, 4125},
    {-5, -5},
};

}  // namespace

const std::span<const TablePoint> EmblemTable{kPoints};

}  // namespace zek
