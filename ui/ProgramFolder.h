// placeholder until the program folder lands
#pragma once
