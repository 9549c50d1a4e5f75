// The process-wide material variant of the enemies: each gameplay scene
// advances it once, so consecutive plays alternate between two looks.
#pragma once

struct EnemyMaterialVariant {
    static inline int mat = 1;  // 1 at program start, so the first play uses variant 0
    static void advance()
    {
        mat += 1;
        if (mat >= 2) mat = 0;
    }
};
