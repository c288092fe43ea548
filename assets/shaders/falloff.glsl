// 1 up to `full`, easing to 0 at `none`.
float Falloff(float full, float none, float value) { return 1.0 - smoothstep(full, none, value); }
