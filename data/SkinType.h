// SkinType: the three kinds of skin a character wears.
#pragma once

enum class SkinType { Color = 0, Hat = 1, Glass = 2 };
