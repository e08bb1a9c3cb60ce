// Writes the default weather archive "WeatherData.zip" from the typical
// years of data/weather, enciphered with the table of the decoding file:
//   make_default_weather <data/weather> <WeatherDecoding.ini> <WeatherData.zip>
// Lists the locations it wrote on the standard output (never a key).
#include "DefaultWeatherSource.h"
#include "UvbkWeatherDecodingFile.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: make_default_weather <data/weather> <WeatherDecoding.ini> <WeatherData.zip>\n";
        return 2;
    }
    try {
        const TvbkWeatherDecodingKeys keys = ReadWeatherDecodingFile(argv[2]);
        const TDefaultWeatherResult result = BuildDefaultWeatherArchive(argv[1], keys.ZidareTable, argv[3]);
        std::cout << argv[3] << ": " << result.Locations.size() << " locations\n";
        for (const std::string& location : result.Locations)
            std::cout << "  " << location << "\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "make_default_weather: " << e.what() << "\n";
        return 1;
    }
}
