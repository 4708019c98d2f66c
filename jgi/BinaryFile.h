// placeholder until the artwork format lands
#pragma once
